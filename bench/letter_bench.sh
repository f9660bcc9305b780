#!/usr/bin/env bash
# Throughput of kloverin-cli's letter form next to its raw form, measured in
# one run on the same random codes held in the page cache, output to
# /dev/null: `encrypt --armor` against `encrypt`, and `decrypt` of the
# letter against `decrypt` of the raw cipher text. Both are counted per
# byte of cipher text (the letter's text is about 1.35 times as long), so a
# ratio of 0.5 means the letter form moves half as many bytes a second; for
# decrypt the ratio per byte read is printed too (the letter's text against
# the raw cipher text).
# Also the peak memory (maximum resident set, by /usr/bin/time) of each.
#
#   bench/letter_bench.sh [PATH_TO_KLOVERIN_CLI]      (default: the project's build/kloverin-cli)
#
# KLOVERIN_BENCH_MIB sets another size in MiB (default 1024);
# KLOVERIN_BENCH_RUNS how many runs of each command to take the best of
# (default 3).
set -euo pipefail

cli=${1:-$(dirname "$0")/../build/kloverin-cli}
size_mib=${KLOVERIN_BENCH_MIB:-1024}
runs=${KLOVERIN_BENCH_RUNS:-3}

. "$(dirname "$0")/measure.sh"
prepare
"$cli" encrypt --armor --key-file "$dir/key" -o "$dir/letter" "$dir/text"
cat "$dir/text" "$dir/raw" "$dir/letter" > /dev/null # into the page cache

read -r encrypt_t encrypt_m < <(measure "$cli" encrypt --key-file "$dir/key" "$dir/text")
read -r armor_t armor_m < <(measure "$cli" encrypt --armor --key-file "$dir/key" "$dir/text")
read -r decrypt_t decrypt_m < <(measure "$cli" decrypt --key-file "$dir/key" "$dir/raw")
read -r letter_t letter_m < <(measure "$cli" decrypt --key-file "$dir/key" "$dir/letter")

awk -v mib="$size_mib" -v runs="$runs" -v lmib="$(stat -c %s "$dir/letter")" \
    -v et="$encrypt_t" -v em="$encrypt_m" -v at="$armor_t" -v am="$armor_m" \
    -v dt="$decrypt_t" -v dm="$decrypt_m" -v lt="$letter_t" -v lm="$letter_m" 'BEGIN {
    printf "%d MiB of cipher bytes (letter: %.1f MiB of text) in the page cache, output to /dev/null, best of %d runs each\n",
        mib, lmib / 1048576, runs
    printf "encrypt:            %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / et, et, em
    printf "encrypt --armor:    %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / at, at, am
    printf "decrypt raw:        %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / dt, dt, dm
    printf "decrypt letter:     %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / lt, lt, lm
    printf "ratio encrypt --armor / encrypt: %.2f\n", et / at
    printf "ratio decrypt letter / raw:      %.2f\n", dt / lt
    printf "ratio decrypt letter / raw, per byte read: %.2f\n", (lmib / 1048576 / lt) / (mib / dt)
}'
