#!/bin/sh
# Starts capturo, waits until its main window is mapped, then ends it. Timed with hyperfine on a
# display of its own, e.g.: DISPLAY=:77 hyperfine -w 2 -r 20 'bench/launch-to-window.sh'
# CAPTURO defaults to the Release build.
capturo=${CAPTURO:-"$(dirname "$0")/../build/release/capturo"}
"$capturo" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name '^Capturo$' >/dev/null 2>&1; do sleep 0.005; done
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
