#!/bin/sh
# under_window_manager.sh <program> [args...]
# Runs a test program on a private X server (Xvfb, 1366x768 by default) with a window
# manager (openbox) running, as the program runs on a desktop: that is where
# dialogs get placed and focused by the window manager, unlike offscreen.
#
# The server picks its own free display (-displayfd): two of these started at
# the same moment never share one, as guessing a number from the lock files
# (xvfb-run -a) can, and then one test's keys reach the other's windows.
set -eu
dir=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$wm" ] && wait "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The screen is 1366x768 unless ZANTREL_TELA names another (WIDTHxHEIGHTxDEPTH).
Xvfb -displayfd 3 -screen 0 "${ZANTREL_TELA:-1366x768x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
tries=0
# The number is written, with its line end, once the server accepts clients.
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && [ "$(wc -l <"$dir/display")" -ge 1 ]; do
    tries=$((tries + 1))
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -gt 1200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(cat "$dir/display")"
export DISPLAY

# ZANTREL_SEM_GERENCIADOR=1: the bare X server, no window manager, as a
# window system that gives the keyboard to no window when one closes.
if [ "${ZANTREL_SEM_GERENCIADOR:-}" = 1 ]; then
    rc=0
    QT_QPA_PLATFORM=xcb "$@" || rc=$?
    exit "$rc"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is up once it names itself on the root window. On a
# loaded machine it can take long, or quit early: it is started again.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then echo "openbox did not start" >&2; exit 1; fi
    if ! kill -0 "$wm" 2>/dev/null; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
    fi
    sleep 0.05
done
# The first key typed once the window manager runs has it grab its own keys
# (Alt+F4) anew: a key typed meanwhile passes them by and reaches the
# program. That first key (Shift alone) is typed here, before the program
# runs, once the window manager has set up its desktops, and the window
# manager is then waited on until it has answered a request made after that
# key: it handles its events in order, so its grabs are back by then.
tries=0
until desktops=$(xdotool get_num_desktops 2>/dev/null) && [ "${desktops:-0}" -gt 0 ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then echo "openbox set up no desktops" >&2; exit 1; fi
    sleep 0.05
done
xdotool key Shift_L
for n in $((desktops + 1)) "$desktops"; do
    xdotool set_num_desktops "$n"
    tries=0
    until [ "$(xdotool get_num_desktops)" = "$n" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ]; then echo "openbox did not answer" >&2; exit 1; fi
        sleep 0.01
    done
done
rc=0
QT_QPA_PLATFORM=xcb "$@" || rc=$?
exit "$rc"
