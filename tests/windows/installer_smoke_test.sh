#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine on an X display of the
# test's own: a silent install into a fresh Wine prefix, the Start-menu entry,
# the installed program's window titled "Кловерин" (a screenshot of it is
# kept), Файл → Выход ending it with status 0; Explorer's "Open with" for
# .txt registered (without taking over the default program of .txt), and the
# program started as that registration's command line starts it, with a file
# of a Cyrillic name; and a silent uninstall that leaves no file and none of
# the keys behind.
#
#   installer_smoke_test.sh SETUP_EXE SCREENSHOT_PNG
set -uo pipefail
export LC_ALL=C.UTF-8 # xdotool matches the Cyrillic title in the locale's encoding

setup=${1:?usage: $0 SETUP_EXE SCREENSHOT_PNG}
screenshot=${2:?usage: $0 SETUP_EXE SCREENSHOT_PNG}
title='Кловерин'
. "$(dirname "$0")/wine-prefix.sh"

work=$(mktemp -d)
xvfb_pid='' program_pid=''
fail() {
    echo "installer_smoke_test: $*" >&2
    [ -s "$work/program.log" ] && { echo "--- the program's output:" >&2; cat "$work/program.log" >&2; }
    exit 1
}
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

for tool in Xvfb xdotool xwd xwdtopnm pnmtopng iconv; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (see script/bootstrap windows-sdk)"
done
[ -f "$setup" ] || fail "no installer at $setup"

. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb 1024x768x24

use_wine_prefix "$work/prefix"
make_wine_prefix || fail "cannot make a Wine prefix"

# A registry key as text (regedit exports UTF-16); fails when it is missing.
export_key() { # KEY
    rm -f "$work/key.reg"
    "$wine" regedit /E 'Z:'"${work//\//\\}"'\key.reg' "$1" >/dev/null 2>&1 && [ -s "$work/key.reg" ] \
        && iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}
applications='HKEY_LOCAL_MACHINE\Software\Classes\Applications\kloverin.exe'
open_with_list='HKEY_LOCAL_MACHINE\Software\Classes\.txt\OpenWithList\kloverin.exe'
# The default value of .txt itself (its section of the export, not its subkeys').
txt_default() {
    export_key 'HKEY_LOCAL_MACHINE\Software\Classes\.txt' \
        | awk '/^\[/ { own = ($0 == "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.txt]") } own && /^@=/'
}
# As on Windows, where .txt belongs to Notepad's "txtfile" (a new Wine prefix
# leaves it out).
"$wine" reg add 'HKLM\Software\Classes\.txt' /ve /d txtfile /f >/dev/null 2>&1
txt_default_before=$(txt_default)
[ "$txt_default_before" = '@="txtfile"' ] || fail "cannot give .txt its usual default: '$txt_default_before'"

"$wine" "Z:${setup//\//\\}" /S >"$work/install.log" 2>&1 \
    || fail "the silent install failed: $(cat "$work/install.log")"
"$wineserver" -w
installed="$WINEPREFIX/drive_c/Program Files/Kloverin"
[ -f "$installed/kloverin.exe" ] || fail "no kloverin.exe in $installed after the install"
shortcut=$(find "$WINEPREFIX/drive_c" -name "$title.lnk" -path '*Start Menu*' | head -n 1)
[ -n "$shortcut" ] || fail "the install made no Start-menu entry named $title"

"$wine" 'C:\Program Files\Kloverin\kloverin.exe' >"$work/program.log" 2>&1 &
program_pid=$!
window=$(wait_for_window "$title" "$program_pid" 30) || exit 1
sleep 2 # let it paint
mkdir -p "$(dirname "$screenshot")"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" 2>/dev/null \
    || fail "cannot take the screenshot"

# Файл → Выход: open the first menu, then its last item.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 1
xdotool key Up Return
status=''
for _ in $(seq 200); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        program_pid=''
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program did not end within 20 s of Файл → Выход"
[ "$status" = 0 ] || fail "the program ended with status $status"
"$wineserver" -w

# Explorer's "Open with" for .txt.
export_key "$applications" >"$work/applications.txt" || fail "the install registered no $applications"
expect_line() { # FILE LINE
    grep -qxF "$2" "$1" || fail "no line $2 in: $(cat "$1")"
}
expect_line "$work/applications.txt" '"FriendlyAppName"="Кловерин"'
expect_line "$work/applications.txt" "[$applications\\SupportedTypes]"
expect_line "$work/applications.txt" '".txt"=""'
expect_line "$work/applications.txt" "[$applications\\shell\\open\\command]"
command_line='"C:\Program Files\Kloverin\kloverin.exe" "%1"'
expect_line "$work/applications.txt" "@=\"$(sed 's/[\\"]/\\&/g' <<<"$command_line")\""
export_key "$open_with_list" >/dev/null || fail "the install put no kloverin.exe into .txt's OpenWithList"
[ "$(txt_default)" = "$txt_default_before" ] \
    || fail "the install changed the default of .txt from '$txt_default_before' to '$(txt_default)'"

# Started as that command line starts it, with a file of a Cyrillic name: the
# file opens without a word, while a missing file of such a name brings the
# error box over the window (a second window with the title).
printf 'Письмо\r\n' | iconv -f UTF-8 -t CP1251 >"$work/письмо.txt"
letter='Z:'"${work//\//\\}"'\письмо.txt'
registered_exe=$(sed -n 's/^"\([^"]*\)" "%1"$/\1/p' <<<"$command_line")
[ "$(windows_titled_after_start "$title" 30 "$wine" "$registered_exe" "$letter")" = 1 ] \
    || fail "kloverin.exe \"$letter\" did not open the file without a word"
[ "$(windows_titled_after_start "$title" 30 "$wine" "$registered_exe" "${letter%.txt}-нет.txt")" = 2 ] \
    || fail "a missing file on the command line brought no box"

[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller in $installed"
"$wine" 'C:\Program Files\Kloverin\Uninstall.exe' /S >/dev/null 2>&1
# The uninstaller runs on from a copy of itself: wait for every process.
"$wineserver" -w
[ ! -e "$installed" ] || fail "the uninstall left: $(find "$installed" | head -n 20)"
left=$(find "$WINEPREFIX/drive_c" -name "$title.lnk" | head -n 1)
[ -z "$left" ] || fail "the uninstall left the Start-menu entry $left"
export_key "$applications" >/dev/null && fail "the uninstall left $applications"
export_key "$open_with_list" >/dev/null && fail "the uninstall left $open_with_list"
[ "$(txt_default)" = "$txt_default_before" ] \
    || fail "the uninstall changed the default of .txt from '$txt_default_before' to '$(txt_default)'"
echo "installer_smoke_test: installed, started, ended with status 0, registered for .txt (its default, txtfile, kept) and opened a Cyrillic-named file as registered, uninstalled with its keys; screenshot $screenshot"
