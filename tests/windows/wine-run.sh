#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests, in a Wine prefix of the
# build's own (made on first use), with the given DLL folders on its path.
#
#   wine-run.sh PREFIX DLL_PATH PROGRAM [ARGUMENTS...]
#
# DLL_PATH is a ':'-separated list of Linux folders. Standard input, output,
# error and the exit status are the program's own.
set -euo pipefail

prefix=$1 dll_path=$2
shift 2
# Programs on an X display of their own get a prefix of their own: its
# wineserver (and the desktop process bound to that display) ends with them.
if [ "${KLOVERIN_WINE_DISPLAY:-}" = xvfb ]; then
    prefix="$prefix-display"
fi

. "$(dirname "$0")/wine-prefix.sh"
use_wine_prefix "$prefix"

lock_wine_prefix
# A program on a display of its own keeps the lock until its wineserver has
# ended with it: the next one to start in the prefix (a test beside it,
# whatever ctest's locks say) neither meets that server as it ends nor has
# it killed under itself. A server that a test cut short left behind is
# bound to a display that is gone.
if [ "${KLOVERIN_WINE_DISPLAY:-}" = xvfb ]; then
    end_wine_server
else
    unlock_wine_prefix
fi

# Wine hands the program no QT_* variable of its own environment; it passes
# WINEQT_X on as QT_X.
while IFS='=' read -r name _; do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done < <(env)
# Qt on Windows logs to the debugger channel unless told otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation'

windows_path=
IFS=':' read -r -a folders <<<"$dll_path"
for folder in "${folders[@]}"; do
    [ -n "$folder" ] && windows_path+="Z:${folder//\//\\};"
done
export WINEPATH="${windows_path}${WINEPATH:-}"

# A window test with the real Windows platform plugin needs an X display:
# one of its own, so that tests running side by side do not share focus.
if [ "${KLOVERIN_WINE_DISPLAY:-}" = xvfb ]; then
    status=0
    "$(dirname "$0")/../support/on-own-display.sh" 1280x1024x24 "$wine" "$@" 9>&- || status=$?
    end_wine_server
    unlock_wine_prefix
    exit "$status"
fi
exec "$wine" "$@"
