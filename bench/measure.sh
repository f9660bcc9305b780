# Sourced by the benchmark scripts, after they set $cli, $size_mib and $runs.
#
# prepare checks what the benchmarks need, then makes $dir (removed at exit)
# with $size_mib MiB of random codes 1..255 in $dir/text (the cipher takes
# the same time whatever the text), a key file $dir/key and the raw cipher
# text $dir/raw.
prepare() {
    local name
    name=$(basename "$0")
    if [ ! -x "$cli" ]; then
        echo "$name: no executable at $cli (build it first, or pass its path)" >&2
        exit 2
    fi
    if [ ! -x /usr/bin/time ]; then
        echo "$name: /usr/bin/time is missing (Debian package time)" >&2
        exit 2
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/kloverin-${name%.sh}.XXXXXX")
    trap 'rm -rf "$dir"' EXIT
    head -c "${size_mib}M" /dev/urandom | tr '\000' '\001' > "$dir/text"
    printf 'ключевое слово\n' > "$dir/key"
    "$cli" encrypt --key-file "$dir/key" -o "$dir/raw" "$dir/text"
}

# measure COMMAND... prints the best wall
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
