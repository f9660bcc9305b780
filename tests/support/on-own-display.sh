#!/usr/bin/env bash
# Runs a command on an X display of its own, started for it and ended after
# it; the command's exit status is this script's. With --window-manager the
# display also gets a window manager, as on a desktop.
#
#   on-own-display.sh [--window-manager] SCREEN COMMAND [ARGUMENT...]     (SCREEN e.g. 1024x768x24)
set -uo pipefail
window_manager=false
if [ "${1:-}" = --window-manager ]; then
    window_manager=true
    shift
fi
screen=${1:?usage: $0 [--window-manager] SCREEN COMMAND [ARGUMENT...]}
shift

fail() { echo "on-own-display: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=''
wm_pid=''
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$screen"
if $window_manager; then
    start_window_manager
fi
"$@"
