#!/usr/bin/env bash
# The Linux and the Windows kloverin-cli give the same bytes for the same
# input and key file, both ways, through files and through pipes; each reads
# the other's strong files and letters.
#
#   same-bytes-as-linux.sh LINUX_CLI EXE LAUNCHER [LAUNCHER ARGUMENTS...]
#
# Without the Linux build the test is skipped (status 77).
set -euo pipefail

linux_cli=$1 exe=$2
shift 2
launcher=("$@")
if [ ! -x "$linux_cli" ]; then
    echo "skipped: no Linux kloverin-cli at $linux_cli (build the Linux build first: script/build)"
    exit 77
fi

. "$(dirname "$0")/keep-wine-server.sh"
keep_wine_server "${launcher[@]}" "$exe" --version

dir=$(mktemp -d "${TMPDIR:-/tmp}/kloverin-same-bytes.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# Line ends of every kind and 0x1A (which a text-mode stream would take for
# the end), then every code 1..255, then random codes across the 1 MiB
# buffer of both programs.
printf 'lone CR\rlone LF\nCR LF\r\nCtrl+Z \032 after\n' > text
for code in $(seq 1 255); do printf "\\$(printf '%03o' "$code")"; done >> text
head -c 3000000 /dev/urandom | tr -d '\000' >> text
printf 'Ключ с пробелом и №\r\n' > key
failures=0

check() { # NAME FILE1 FILE2
    if cmp -s "$2" "$3"; then
        echo "same: $1"
    else
        echo "DIFFERENT: $1: $(cmp "$2" "$3" 2>&1 || true)"
        failures=$((failures + 1))
    fi
}

for command in encrypt decrypt; do
    "$linux_cli" "$command" --key-file key -o "linux.$command" text
    "${launcher[@]}" "$exe" "$command" --key-file key -o "windows.$command" text
    check "$command to a file" "linux.$command" "windows.$command"

    "${launcher[@]}" "$exe" "$command" --key-file key < text > "windows-pipe.$command"
    check "$command through pipes" "linux.$command" "windows-pipe.$command"
done
# Each side undoes the other's result.
"$linux_cli" decrypt --key-file key windows.encrypt > linux.back
check "Windows encrypt, Linux decrypt" text linux.back
"${launcher[@]}" "$exe" decrypt --key-file key linux.encrypt > windows.back
check "Linux encrypt, Windows decrypt" text windows.back

# A strong file or letter differs each time (its salt and nonce are random):
# each side reads the other's.
for form in file letter; do
    armor=()
    [ "$form" = letter ] && armor=(--armor)
    "$linux_cli" encrypt --strong "${armor[@]}" --cost 64,2 --key-file key -o "linux.strong-$form" text
    "${launcher[@]}" "$exe" encrypt --strong "${armor[@]}" --cost 64,2 --key-file key -o "windows.strong-$form" text
    "$linux_cli" decrypt --key-file key "windows.strong-$form" > "linux.strong-$form-back"
    check "Windows strong $form, Linux decrypt" text "linux.strong-$form-back"
    "${launcher[@]}" "$exe" decrypt --key-file key "linux.strong-$form" > "windows.strong-$form-back"
    check "Linux strong $form, Windows decrypt" text "windows.strong-$form-back"
done

exit $((failures > 0))
