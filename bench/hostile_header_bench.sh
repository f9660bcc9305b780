#!/usr/bin/env bash
# What a hostile strong file or letter costs kloverin-cli decrypt before it
# is refused: wall and processor time and peak memory of the whole process,
# for headers at the ceiling (docs/letter-format.md, "The cost") with no
# chunk, with a chunk that does not open (the one case that pays the
# derivation: the key is needed to find it false), above the ceiling, and a
# letter at the ceiling damaged on the way; and beside them a letter at the
# default cost, written and read. Prints figures; asserts nothing about
# them.
#
#   bench/hostile_header_bench.sh [PATH_TO_KLOVERIN_CLI]   (default: the project's build/kloverin-cli)
set -euo pipefail

cli=${1:-$(dirname "$0")/../build/kloverin-cli}
if [ ! -x "$cli" ] || [ ! -x /usr/bin/time ]; then
    echo "$(basename "$0"): needs $cli (build it first) and /usr/bin/time (Debian package time)" >&2
    exit 2
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/kloverin-hostile.XXXXXX")
trap 'rm -rf "$dir"' EXIT
printf 'ключевое слово\n' > "$dir/key"

# A binary header: magic, version 02, method 01, memory in KiB and passes
# little-endian, a salt of zeros.
header() { # memory_kib passes
    local m=$1 t=$2
    printf 'KLOVERIN\x02\x01'
    printf "\\x$(printf %02x $((m & 255)))\\x$(printf %02x $((m >> 8 & 255)))\\x$(printf %02x $((m >> 16 & 255)))\\x$(printf %02x $((m >> 24 & 255)))"
    printf "\\x$(printf %02x $((t & 255)))\\x00\\x00\\x00"
    head -c 16 /dev/zero
}
header 524288 4 > "$dir/ceiling-no-chunk"
{ header 524288 4; head -c 41 /dev/urandom; } > "$dir/ceiling-false-chunk"
{ header 1048576 10; head -c 41 /dev/urandom; } > "$dir/above-ceiling"
{
    printf -- '-----BEGIN KLOVERIN LETTER-----\nVersion: 2\nMethod: argon2id-xchacha20poly1305\n'
    printf 'Cost: m=524288, t=4\nSalt: 00000000000000000000000000000000\n'
    head -c 100000 /dev/urandom | base64 -w 76
    printf 'Checksum: 00000000\n-----END KLOVERIN LETTER-----\n'
} > "$dir/ceiling-letter-damaged"
printf 'Встречаемся в полдень.\n' > "$dir/line"

run() { # label command...
    local label=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$dir/time" "$@" > /dev/null 2> "$dir/err" || true
    read -r wall user sys rss < <(tail -n 1 "$dir/time")
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" -v r="$rss" \
        'BEGIN { printf "%-34s %6.2f s wall %6.2f s processor %7.0f MiB peak\n", l, w, u + s, r / 1024 }'
    [ -s "$dir/err" ] && sed 's/^/    /' "$dir/err"
    return 0
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
run "file at the ceiling, no chunk" "$cli" decrypt --key-file "$dir/key" "$dir/ceiling-no-chunk"
run "file at the ceiling, false chunk" "$cli" decrypt --key-file "$dir/key" "$dir/ceiling-false-chunk"
run "file above the ceiling" "$cli" decrypt --key-file "$dir/key" "$dir/above-ceiling"
run "letter at the ceiling, damaged" "$cli" decrypt --key-file "$dir/key" "$dir/ceiling-letter-damaged"
run "letter at the default, written" "$cli" encrypt --strong --armor --encoding utf-8 --key-file "$dir/key" -o "$dir/letter" "$dir/line"
run "letter at the default, read" "$cli" decrypt --encoding utf-8 --key-file "$dir/key" "$dir/letter"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
