# Sourced by the benchmark scripts: measure COMMAND... prints the best wall
# time in seconds of $runs runs of the command (its output to /dev/null), and
# the largest maximum resident set among them in KiB (by /usr/bin/time, its
# figure written to $dir/rss).
measure() {
    local best="" peak=0 start end elapsed rss
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        # A failed run would pass for a fast one.
        if ! /usr/bin/time -f %M -o "$dir/rss" "$@" > /dev/null; then
            echo "$(basename "$0"): failed: $*" >&2
            exit 1
        fi
        end=$(date +%s.%N)
        rss=$(tail -n 1 "$dir/rss")
        [ "$rss" -gt "$peak" ] && peak=$rss
        elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
        if [ -z "$best" ] || awk -v a="$elapsed" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$elapsed
        fi
    done
    echo "$best $peak"
}
