#!/usr/bin/env bash
# Throughput of `kloverin-cli encrypt` next to `cat` on the same 1 GiB file
# held in the page cache, both writing to /dev/null, measured in one run.
# /dev/null as the destination for both leaves out the cost of storing the
# result, so the ratio shows the cipher's whole overhead over a plain copy.
#
#   bench/cli_bench.sh [PATH_TO_KLOVERIN_CLI]      (default: the project's build/kloverin-cli)
#
# KLOVERIN_BENCH_MIB sets another size in MiB; KLOVERIN_BENCH_RUNS how many
# runs of each program to take the best of (default 3).
# KLOVERIN_BENCH_ENCODING=utf-8 measures `encrypt --encoding utf-8` instead,
# on the UTF-8 form of the random codes (about half of them two or three
# bytes long, so the file is about 1.6 times the size); cat reads that file
# too, and the figures are per byte of it. KLOVERIN_BENCH_DIRECTION=decrypt
# measures `decrypt` instead, on the random codes as cipher text; with
# KLOVERIN_BENCH_ENCODING=utf-8 it then writes UTF-8, and the figures stay per
# byte of the input. KLOVERIN_CLI_LAUNCHER runs the CLI
# through a ';'-separated launcher command, as the tests do: kloverin-cli.exe
# under Wine with
#   KLOVERIN_CLI_LAUNCHER="tests/windows/wine-run.sh;$PWD/build-windows/wine-prefix;$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")" \
#   bench/cli_bench.sh build-windows/kloverin-cli.exe
set -euo pipefail

cli=${1:-$(dirname "$0")/../build/kloverin-cli}
size_mib=${KLOVERIN_BENCH_MIB:-1024}
runs=${KLOVERIN_BENCH_RUNS:-3}
encoding=${KLOVERIN_BENCH_ENCODING:-cp1251}
direction=${KLOVERIN_BENCH_DIRECTION:-encrypt}

launcher=()
if [ -n "${KLOVERIN_CLI_LAUNCHER:-}" ]; then
    IFS=';' read -r -a launcher <<<"$KLOVERIN_CLI_LAUNCHER"
fi

if [ ! -x "$cli" ]; then
    echo "cli_bench.sh: no executable at $cli (build it first, or pass its path)" >&2
    exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/kloverin-cli-bench.XXXXXX")
trap 'rm -rf "$dir"' EXIT

# Any codes 1..255: the cipher takes the same time whatever the text.
if [ "$encoding" = utf-8 ] && [ "$direction" = encrypt ]; then
    # iconv's table lacks 0x98, which the program maps to U+0098.
    head -c "${size_mib}M" /dev/urandom | tr '\000\230' '\001\231' | iconv -f CP1251 -t UTF-8 > "$dir/text"
    size_mib=$(awk -v b="$(stat -c %s "$dir/text")" 'BEGIN { printf "%.1f", b / 1048576 }')
else
    head -c "${size_mib}M" /dev/urandom | tr '\000' '\001' > "$dir/text"
fi
printf 'ключевое слово\n' > "$dir/key"
cat "$dir/text" > /dev/null # into the page cache

# Prints the best wall time in seconds of `runs` runs of the command.
best_time() {
    local best="" start end elapsed
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        # A failed run would pass for a fast one.
        if ! "$@" > /dev/null; then
            echo "cli_bench.sh: failed: $*" >&2
            exit 1
        fi
        end=$(date +%s.%N)
        elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
        if [ -z "$best" ] || awk -v a="$elapsed" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$elapsed
        fi
    done
    echo "$best"
}

cat_time=$(best_time cat "$dir/text") || exit 1
cli_time=$(best_time "${launcher[@]}" "$cli" "$direction" --encoding "$encoding" --key-file "$dir/key" "$dir/text") || exit 1

awk -v mib="$size_mib" -v enc="$encoding" -v dir="$direction" -v runs="$runs" -v cat_t="$cat_time" -v cli_t="$cli_time" 'BEGIN {
    printf "%s, input: %s MiB (plain text in %s) in the page cache, output to /dev/null, best of %d runs each\n", dir, mib, enc, runs
    printf "cat:           %8.1f MiB/s  (%.3f s)\n", mib / cat_t, cat_t
    printf "kloverin-cli:  %8.1f MiB/s  (%.3f s)\n", mib / cli_t, cli_t
    printf "ratio cli/cat: %.2f\n", cat_t / cli_t
}'
