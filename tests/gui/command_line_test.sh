#!/usr/bin/env bash
# The window program's command line, started as a user would: --help and
# --version answer on the terminal without a display, an unknown option is
# refused with status 2, and on an X display a file with a Cyrillic name
# opens without a word, while a missing file or several files each bring a
# message box over the window.
#
# Usage: command_line_test.sh PATH_TO_KLOVERIN
set -uo pipefail
export LC_ALL=C.UTF-8

program=${1:?usage: $0 PATH_TO_KLOVERIN}
title='Кловерин'

fail() {
    echo "command_line_test: $*" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=''
program_pid=''
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# On the terminal, with no display at all.
answer() { # EXPECTED_STATUS ARGUMENTS...
    local expected=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    [ "$status" = "$expected" ] || fail "kloverin $* ended with $status, expected $expected: $(cat "$work/err")"
}
answer 0 --help
grep -q '^  kloverin \[ФАЙЛ\]$' "$work/out" || fail "--help printed: $(cat "$work/out")"
[ -s "$work/err" ] && fail "--help wrote to stderr: $(cat "$work/err")"
answer 0 --version
grep -qx 'kloverin [0-9][0-9.]*' "$work/out" || fail "--version printed: $(cat "$work/out")"
answer 2 --verbose письмо.txt
[ -s "$work/out" ] && fail "an unknown option printed on stdout: $(cat "$work/out")"
[ "$(head -n 1 "$work/err")" = 'kloverin: неизвестный параметр «--verbose»' ] \
    || fail "an unknown option was told as: $(cat "$work/err")"

# On an X display: the windows titled "Кловерин" a start shows.
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (see script/bootstrap)"
done
. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb 1024x768x24
unset QT_QPA_PLATFORM

titled_windows() { xdotool search --onlyvisible --pid "$program_pid" --name "^${title}\$" 2>/dev/null | wc -l; }

# Starts the program with the given files and prints how many windows with
# the title it shows once it has settled (a box comes right after the window).
windows_after_start() { # FILES...
    "$program" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_for_window "$title" "$program_pid" 20 >/dev/null || exit 1
    local count=1
    for _ in $(seq 20); do
        count=$(titled_windows)
        [ "$count" -gt 1 ] && break
        sleep 0.1
    done
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=''
    echo "$count"
}

printf 'Письмо\r\n' | iconv -f UTF-8 -t CP1251 >"$work/письмо.txt"
cp "$work/письмо.txt" "$work/второе письмо.txt"
[ "$(windows_after_start "$work/письмо.txt")" = 1 ] \
    || fail "opening $work/письмо.txt from the command line brought a box"
[ "$(windows_after_start "$work/нет такого.txt")" = 2 ] \
    || fail "a missing file on the command line brought no box"
[ "$(windows_after_start "$work/письмо.txt" "$work/второе письмо.txt")" = 2 ] \
    || fail "two files on the command line brought no box"
echo "command_line_test: help, version, refusal and three starts on $DISPLAY as expected"
