#!/bin/sh
# Resident memory (RSS) of a running Capturo on a 3840 x 2160 screen: at idle, once its warm-up
# has run, and after one area capture (opened by a second start with --capture-area, then
# cancelled with Escape). Starts its own Xvfb and openbox; HOME, XDG folders and TMPDIR are
# private, so no settings of the user are read or written.
#   bench/capture-memory.sh            CAPTURO defaults to the Release build
set -eu
capturo=${CAPTURO:-"$(cd "$(dirname "$0")/.." && pwd)/build/release/capturo"}
size=${SCREEN_SIZE:-3840x2160}
work=$(mktemp -d)
mkdir -p "$work/home" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export XDG_RUNTIME_DIR="$work/runtime"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
exec 3>&-
tries=0
until [ -s "$work/display" ] || [ $tries -ge 100 ]; do sleep 0.05; tries=$((tries + 1)); done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
manager=$!

cleanup() {
    kill "${app:-}" "$manager" "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

rss() { awk '/^VmRSS/ { printf "%.0f MB\n", $2 / 1024 }' "/proc/$1/status"; }
# Waits until Condition (a shell command) holds, at most Seconds.
wait_for() {
    tries=0
    until sh -c "$1" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt $(($2 * 20)) ] || { echo "timed out: $1" >&2; exit 1; }
        sleep 0.05
    done
}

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
