#!/bin/sh
# under_window_manager.sh <program> [args...]
# Runs a test program on a private X server (Xvfb, 1366x768) with a window
# manager (openbox) running, as the program runs on a desktop: that is where
# dialogs get placed and focused by the window manager, unlike offscreen.
set -eu
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" sh -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # The window manager is up once it names itself on the root window. On a
    # loaded machine it can take long, or quit early: it is started again.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1200 ]; then echo "openbox did not start" >&2; kill "$wm" 2>/dev/null; exit 1; fi
        if ! kill -0 "$wm" 2>/dev/null; then
            openbox --sm-disable >/dev/null 2>&1 &
            wm=$!
        fi
        sleep 0.05
    done
    rc=0
    QT_QPA_PLATFORM=xcb "$@" || rc=$?
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    exit "$rc"
' under_window_manager "$@"
