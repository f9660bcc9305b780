#!/usr/bin/env bash
# Starts the built program as a user would, on a real (virtual) X display:
# the main window must come up, be visible with its fixed size, carry the
# WM_CLASS its desktop entry names and an icon in every size, and closing it
# from its own menu (Файл → Выход) must end the program with status 0.
#
# Usage: program_starts_on_x11.sh PATH_TO_KLOVERIN PATH_TO_DESKTOP_ENTRY
set -uo pipefail
# xdotool matches window names in the locale's encoding: the Cyrillic title
# needs a UTF-8 locale even where the environment sets none.
export LC_ALL=C.UTF-8

program=${1:?usage: $0 PATH_TO_KLOVERIN PATH_TO_DESKTOP_ENTRY}
desktop_entry=${2:?usage: $0 PATH_TO_KLOVERIN PATH_TO_DESKTOP_ENTRY}
title='Кловерин'

fail() {
    echo "program_starts_on_x11: $*" >&2
    if [ -s "${work:-}/program.log" ]; then
        echo "--- the program's output:" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (see script/bootstrap)"
done
[ -x "$program" ] || fail "no program at $program"

. "$(dirname "$0")/../support/xvfb.sh"
begin_display_test

start_xvfb 1024x768x24

# script/test makes every window test headless; this one wants the X server.
unset QT_QPA_PLATFORM
"$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(wait_for_window "$title" "$program_pid" 20) || exit 1

# The window's fixed client area is 632 x 306 pixels, with the menu bar above
# it; with no window manager there is no frame around it.
geometry=$(xdotool getwindowgeometry "$window") || fail "cannot read the window's geometry"
size=$(sed -n 's/^ *Geometry: \([0-9]*x[0-9]*\).*/\1/p' <<<"$geometry")
width=${size%x*}
height=${size#*x}
[ "$width" = 632 ] || fail "the window is $size, expected 632 pixels wide"
{ [ "$height" -gt 306 ] && [ "$height" -lt 400 ]; } \
    || fail "the window is $size, expected the 306-pixel client area plus a menu bar"
position=$(sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$geometry")
read -r x y <<<"$position"
{ [ -n "$x" ] && [ "$x" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ "$y" -ge 0 ] && [ $((y + height)) -le 768 ]; } \
    || fail "the window is not on the screen: $geometry"

# Desktops match the window to its menu entry by the WM_CLASS instance or
# class that the entry's StartupWMClass names.
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
wm_class=$(xprop -id "$window" WM_CLASS) || fail "cannot read the window's WM_CLASS"
instance=$(sed -n 's/^WM_CLASS([A-Z_]*) = "\([^"]*\)".*/\1/p' <<<"$wm_class")
[ -n "$startup_wm_class" ] && [ "$instance" = "$startup_wm_class" ] \
    || fail "WM_CLASS is $wm_class; the desktop entry's StartupWMClass is \"$startup_wm_class\""

# The icon goes to the window manager in every size drawn for it (xprop
# reads no more than a few sizes unless told a length).
icon_sizes=$(xprop -len 1000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | grep -o '^Icon ([0-9]*' | grep -o '[0-9]*$' | sort -n | tr '\n' ' ')
[ "$icon_sizes" = "16 22 24 32 48 64 128 256 " ] || fail "_NET_WM_ICON has the sizes: ${icon_sizes:-none}"

# Closing as a user does without a window manager's close button: a click on
# "Файл" in the menu bar, then the menu's last item, "Выход", by keyboard.
# The open menu is a visible window of the program that was not there before.
program_windows() { xdotool search --onlyvisible --pid "$program_pid" '' 2>/dev/null | sort; }
program_windows >"$work/before"
xdotool mousemove --window "$window" 20 10 click 1 || fail "cannot click the menu bar"
menu=''
for _ in $(seq 50); do
    menu=$(program_windows | comm -13 "$work/before" - | head -n 1)
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "the File menu did not open on a click at its title"
xdotool key Up Return || fail "cannot choose the menu's last item"

status=''
for _ in $(seq 50); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
if [ -z "$status" ]; then
    fail "the program still runs 5 s after Файл → Выход closed its main window"
fi
program_pid=''
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window closed"

echo "program_starts_on_x11: window $window on $DISPLAY ($size at $x,$y, $wm_class, icons: $icon_sizes) opened and closed; exit status 0"
