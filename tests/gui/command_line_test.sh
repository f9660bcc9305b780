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

. "$(dirname "$0")/../support/xvfb.sh"
begin_display_test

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
start_xvfb 1024x768x24
unset QT_QPA_PLATFORM

printf 'Письмо\r\n' | iconv -f UTF-8 -t CP1251 >"$work/письмо.txt"
cp "$work/письмо.txt" "$work/второе письмо.txt"
[ "$(windows_titled_after_start "$title" 20 "$program" "$work/письмо.txt")" = 1 ] \
    || fail "opening $work/письмо.txt from the command line brought a box"
[ "$(windows_titled_after_start "$title" 20 "$program" "$work/нет такого.txt")" = 2 ] \
    || fail "a missing file on the command line brought no box"
[ "$(windows_titled_after_start "$title" 20 "$program" "$work/письмо.txt" "$work/второе письмо.txt")" = 2 ] \
    || fail "two files on the command line brought no box"
echo "command_line_test: help, version, refusal and three starts on $DISPLAY as expected"
