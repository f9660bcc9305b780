# Sourced by the tests that start a program as a user would, on an X display
# of their own. Needs a fail function and $work, a scratch folder (begin_display_test makes one).

# Starts Xvfb on a free display, waits until it accepts connections and
# exports DISPLAY. Sets xvfb_pid for the caller's cleanup.
start_xvfb() { # SCREEN (e.g. 1024x768x24)
    # Xvfb picks a free display number itself (under its lock file, so two
    # tests starting at once never pick the same one) and writes it to the
    # given descriptor once it listens. -noreset: the server would otherwise
    # reset each time its last client leaves, and the tests' xdotool polls
    # are clients that come and go while the program connects.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local display=''
    for _ in $(seq 100); do
        display=$(head -n 1 "$work/display" 2>/dev/null)
        [ -n "$display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
        sleep 0.1
    done
    [ -n "$display" ] || fail "Xvfb gave no display number within 10 s"
    export DISPLAY=":$display"
    # A failure to connect then says so here, with the server's own log,
    # not as the program's failure to start.
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    fail "Xvfb on $DISPLAY accepts no connection"
}

# Starts openbox, a light window manager, on $DISPLAY and waits until it
# manages windows: frames, placement, focus and activation as on a desktop.
# Sets wm_pid for the caller's cleanup.
start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }
        sleep 0.1
    done
    cat "$work/openbox.log" >&2
    fail "openbox did not take the display within 10 s"
}

# Prints the id of the visible window with exactly this title, once the
# program (still running) shows it.
wait_for_window() { # TITLE PROGRAM_PID SECONDS
    local window=''
    for _ in $(seq $(($3 * 10))); do
        window=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$2" 2>/dev/null || fail "the program ended before showing its window"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no visible window titled \"$1\" within $3 s"
    echo "$window"
}

# Makes $work and sets the traps that end the test's program and display,
# whichever way the test ends.
begin_display_test() {
    work=$(mktemp -d)
    xvfb_pid=''
    program_pid=''
    trap end_display_test EXIT
    trap 'exit 1' INT TERM HUP
}

# Ends what a test started on its display (the program in $program_pid,
# Xvfb) and removes $work: the test's EXIT trap.
end_display_test() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# Starts the program (COMMAND...), waits for its window titled TITLE, and
# prints how many visible windows carry that title once it has settled (a
# message box comes right after the window); then ends the program.
windows_titled_after_start() { # TITLE SECONDS COMMAND...
    local title=$1 seconds=$2
    shift 2
    "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_for_window "$title" "$program_pid" "$seconds" >/dev/null || exit 1
    local count=1
    for _ in $(seq 50); do
        count=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | wc -l)
        [ "$count" -gt 1 ] && break
        sleep 0.1
    done
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=''
    echo "$count"
}
