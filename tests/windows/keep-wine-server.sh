# Sourced by the test scripts that start a Windows program under Wine many
# times over. Starting Wine's server and services costs seconds each time,
# tens of them on a busy machine; kept running between the runs, a start
# costs about one.
#
#   keep_wine_server COMMAND...   (a run of the program through the launcher)
#
# $KLOVERIN_WINE_PREFIX names the prefix; without it nothing is done.
keep_wine_server() {
    [ -n "${KLOVERIN_WINE_PREFIX:-}" ] || return 0
    # The first run makes the prefix if need be (the launcher does, under a lock).
    "$@" >/dev/null 2>&1 || true
    local server=/usr/lib/wine/wineserver
    [ -x "$server" ] || server=$(command -v wineserver || echo wineserver)
    # Ends by itself a minute after the last program.
    WINEPREFIX=$KLOVERIN_WINE_PREFIX "$server" -p60 >/dev/null 2>&1 || true
}
