#!/usr/bin/env bash
# Runs a command with a home folder of its own, made for it and removed after
# it; the command's exit status is this script's. Every main window has the
# toolkit's file dialogs, which read their history from the user's settings
# (~/.config/QtProject.conf) and write it back when they close; fonts,
# window managers and Wine keep theirs under the home folder too. A test
# reads none of the user's settings and leaves them as they were.
#
#   own-home.sh COMMAND [ARGUMENT...]
#
# Sourced, it only defines use_own_home, for scripts that keep such a folder
# themselves.

# Makes FOLDER the home, and the folders of settings, data and caches that
# programs would otherwise find from the user's environment.
use_own_home() { # FOLDER
    mkdir -p "$1" || return 1
    export HOME=$1
    export XDG_CONFIG_HOME=$1/.config XDG_DATA_HOME=$1/.local/share XDG_STATE_HOME=$1/.local/state
    export XDG_CACHE_HOME=$1/.cache
}

(return 0 2>/dev/null) && return 0

set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
home=$(mktemp -d "${TMPDIR:-/tmp}/kloverin-test-home.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 1' INT TERM HUP
use_own_home "$home" || exit 1
"$@"
