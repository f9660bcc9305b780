#!/usr/bin/env bash
# Runs a command on an X display of its own, started for it and ended after
# it; the command's exit status is this script's.
#
#   on-own-display.sh SCREEN COMMAND [ARGUMENT...]     (SCREEN e.g. 1024x768x24)
set -uo pipefail
screen=${1:?usage: $0 SCREEN COMMAND [ARGUMENT...]}
shift

fail() { echo "on-own-display: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=''
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$screen"
"$@"
