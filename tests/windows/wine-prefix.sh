# Sourced by the scripts that run Windows programs under Wine in a prefix of
# their own: which Wine, the environment of a 64-bit prefix, and how a new
# prefix is made to look like a Windows with its usual fonts.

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
