#!/bin/sh
# Starts capturo, waits until its main window is mapped, then ends it. Timed with hyperfine on a
# display of its own, e.g.: DISPLAY=:77 hyperfine -w 2 -r 20 'bench/launch-to-window.sh'
# CAPTURO defaults to the Release build. Gives up (status 1) when no window appears within
# TIMEOUT seconds (default 10), so a broken build cannot hang the benchmark.
capturo=${CAPTURO:-"$(dirname "$0")/../build/release/capturo"}
timeout=${TIMEOUT:-10}
"$capturo" >/dev/null 2>&1 &
pid=$!
deadline=$(($(date +%s) + timeout))
status=0
until xdotool search --onlyvisible --name '^Capturo$' >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "launch-to-window: no Capturo window within ${timeout} s" >&2
        status=1
        break
    fi
    sleep 0.005
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
