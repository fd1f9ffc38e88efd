#!/bin/sh
# Resident memory (RSS) of a running Capturo on a 3840 x 2160 screen: at idle, once its warm-up
# has run, and after one area capture (opened by a second start with --capture-area, then
# cancelled with Escape). Starts its own Xvfb and openbox (bench/x11-session.sh).
#   bench/capture-memory.sh            CAPTURO defaults to the Release build
set -eu
# shellcheck source=bench/x11-session.sh
. "$(dirname "$0")/x11-session.sh"

"$capturo" -TRAY >/dev/null 2>&1 &
app=$!
# The warm-up runs a second after start; give it time to finish, then read.
wait_for "xdotool search --name '^Capturo\$'" 10
sleep 3
echo "idle:          $(rss $app)"

"$capturo" --capture-area >/dev/null 2>&1
# The overlay is an unmanaged window as large as the screen.
wait_for "xwininfo -root -children | grep -q '${size%x*}x${size#*x}+0+0'" 10
sleep 1
xdotool key Escape
sleep 1
echo "after capture: $(rss $app)"
