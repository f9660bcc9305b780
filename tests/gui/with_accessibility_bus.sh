#!/usr/bin/env bash
# Runs a command as under a desktop with a screen reader: on a virtual X
# display, in a D-Bus session with the AT-SPI accessibility bus started, and
# with Qt's accessibility bridge on.
#
# Usage: with_accessibility_bus.sh COMMAND [ARGUMENT...]
set -euo pipefail
for tool in Xvfb xdpyinfo dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "with_accessibility_bus: $tool is missing (see script/bootstrap)" >&2; exit 1; }
done

if [ "${1:-}" != --inside ]; then
    exec "$(dirname "$0")/../support/on-own-display.sh" 1024x768x24 \
        dbus-run-session -- "$0" --inside "$@"
fi
shift
# Qt joins the accessibility bus only if it runs when the program starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 KLOVERIN_ACCESSIBILITY_BUS=1
exec "$@"
