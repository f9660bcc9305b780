# Sourced by the scripts that run Windows programs under Wine in a prefix of
# their own: which Wine, the environment of a 64-bit prefix, how a new
# prefix is made to look like a Windows with its usual fonts, and its
# wineserver kept running for a whole test stage.

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=$(dirname "$wine")/wineserver

. "$(dirname "${BASH_SOURCE[0]}")/../support/own-home.sh"

use_wine_prefix() { # PREFIX
    export WINEPREFIX=$1
    export WINEARCH=win64
    export WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko install prompts while the prefix is made or used; and
    # no menu entries, file types or desktop icons for what is installed in
    # it (winemenubuilder writes them into the user's desktop settings).
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
    # A new prefix links its Desktop, Documents and the like to the folders
    # of the home: the prefix's own, not the user's.
    use_own_home "$1.home"
}

# Makes the prefix named by WINEPREFIX.
make_wine_prefix() {
    "$wine" wineboot --init >/dev/null 2>&1 || return 1
    "$wineserver" --wait 2>/dev/null || true
    # A new prefix gets none of Wine's own fonts ("MS Shell Dlg" is Tahoma),
    # and Qt's font dialog fails without them. Real Windows has them.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -f /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
    # As fontconfig does on Linux: the metric-compatible Liberation fonts
    # stand in for the Windows core fonts.
    local pair
    for pair in "Courier New=Liberation Mono" "Arial=Liberation Sans" "Times New Roman=Liberation Serif"; do
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1
    done
    cp -f /usr/share/fonts/truetype/liberation/*.ttf "$fonts/" 2>/dev/null || true
    # A face that names its styles "Book" and "Oblique", for the font
    # dialog's tests.
    cp -f /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts/" 2>/dev/null || true
    "$wineserver" --wait 2>/dev/null || true
}

# Takes the lock of the prefix named by WINEPREFIX, on file descriptor 9,
# and makes the prefix unless it is made: once, even when several tests
# start at the same time. The caller gives the lock up with
# unlock_wine_prefix; what it starts meanwhile should not get descriptor 9
# (`9>&-`), or the lock outlives it in that process.
lock_wine_prefix() {
    exec 9>"$WINEPREFIX.lock"
    flock 9
    # A prefix made before it had a home of its own links its user folders
    # to the user's home: it is made again.
    if [ ! -f "$WINEPREFIX/.ready-own-home" ]; then
        rm -rf "$WINEPREFIX" "$WINEPREFIX.home"
        use_own_home "$WINEPREFIX.home"
        make_wine_prefix 9>&-
        touch "$WINEPREFIX/.ready-own-home"
    fi
}

unlock_wine_prefix() {
    flock -u 9
    exec 9>&-
}

# Every Windows program is a client of its prefix's wineserver, and Debian's
# wineserver (started with -p0) ends the moment its last client does: a
# program started in that moment fails with «wine client error:0: recvmsg:
# Connection reset by peer». One server kept from the start of the tests to
# their end leaves no such moment. Made under the prefix's lock, so that no
# program starts a server of its own in between; a server left running by
# tests cut short ends first. Such a server never ends Wine's own services
# either (services.exe and what it starts), which the first program starts
# with its standard error: a first program of our own gives them none, or
# ctest would wait for the end of that test's output as long as they run.
start_lasting_wine_server() {
    lock_wine_prefix
    "$wineserver" -k 2>/dev/null || true
    local status=0
    "$wineserver" -p >/dev/null 2>&1 9>&- || status=$?
    [ "$status" != 0 ] || "$wine" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || status=$?
    unlock_wine_prefix
    if [ "$status" != 0 ] || ! "$wineserver" -k0 2>/dev/null; then
        echo "wine-prefix: no wineserver kept running in $WINEPREFIX (status $status)" >&2
        return 1
    fi
}

end_wine_server() {
    "$wineserver" -k 2>/dev/null || true
}
