#!/usr/bin/env bash
# Throughput and peak memory of kloverin-cli's strong files next to `cat`
# and next to the key-word cipher's raw form, measured in one run on the
# same random codes held in the page cache, output to /dev/null: `encrypt
# --strong` and `decrypt` of the strong file, against `encrypt` and
# `decrypt` of the raw cipher text. The strong runs include deriving the key
# once (the default cost: see docs/letter-format.md), which the figures
# without it leave out. build/bench/strong_cost_bench measures libsodium's
# own sealing speed, the floor these can reach.
#
#   bench/strong_bench.sh [PATH_TO_KLOVERIN_CLI]      (default: the project's build/kloverin-cli)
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
"$cli" encrypt --strong --key-file "$dir/key" -o "$dir/strong" "$dir/text"
cat "$dir/text" "$dir/raw" "$dir/strong" > /dev/null # into the page cache

read -r cat_t cat_m < <(measure cat "$dir/text")
read -r encrypt_t encrypt_m < <(measure "$cli" encrypt --key-file "$dir/key" "$dir/text")
read -r strong_t strong_m < <(measure "$cli" encrypt --strong --key-file "$dir/key" "$dir/text")
read -r decrypt_t decrypt_m < <(measure "$cli" decrypt --key-file "$dir/key" "$dir/raw")
read -r open_t open_m < <(measure "$cli" decrypt --key-file "$dir/key" "$dir/strong")
# The key's derivation alone: an empty text.
: > "$dir/empty"
read -r key_t key_m < <(measure "$cli" encrypt --strong --key-file "$dir/key" "$dir/empty")

awk -v mib="$size_mib" -v runs="$runs" -v ct="$cat_t" -v cm="$cat_m" -v et="$encrypt_t" -v em="$encrypt_m" \
    -v st="$strong_t" -v sm="$strong_m" -v dt="$decrypt_t" -v dm="$decrypt_m" -v ot="$open_t" -v om="$open_m" \
    -v kt="$key_t" -v km="$key_m" 'BEGIN {
    printf "%d MiB of text in the page cache, output to /dev/null, best of %d runs each\n", mib, runs
    printf "cat:                 %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / ct, ct, cm
    printf "encrypt:             %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / et, et, em
    printf "encrypt --strong:    %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / st, st, sm
    printf "decrypt raw:         %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / dt, dt, dm
    printf "decrypt strong:      %8.1f MiB/s  (%.3f s, max RSS %d KiB)\n", mib / ot, ot, om
    printf "the key alone:       %.3f s, max RSS %d KiB\n", kt, km
    printf "without the key:     encrypt --strong %.1f MiB/s, decrypt strong %.1f MiB/s\n", mib / (st - kt), mib / (ot - kt)
    printf "ratio encrypt --strong / cat:     %.2f\n", ct / st
    printf "ratio encrypt --strong / encrypt: %.2f\n", et / st
    printf "ratio decrypt strong / cat:       %.2f\n", ct / ot
    printf "ratio decrypt strong / raw:       %.2f\n", dt / ot
}'
