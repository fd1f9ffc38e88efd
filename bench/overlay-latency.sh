#!/bin/sh
# Capture request to dimmed overlay, end to end, on a private 3840 x 2160 Xvfb with openbox:
# a second "capturo --capture-area" while "capturo -tray" runs, and a cold one.
#   bench/overlay-latency.sh [runs]
# Needs the bench build (scripts/build bench): its capturo and overlay_latency.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-20}
export CAPTURO=${CAPTURO:-$PWD/build/bench/capturo}
probe=${PROBE:-$PWD/build/bench/bench/overlay_latency}
folder=$(mktemp -d)
trap 'kill $wm $server 2>/dev/null; rm -rf "$folder"' EXIT
mkdir -m 700 "$folder/runtime"
export XDG_RUNTIME_DIR="$folder/runtime" HOME="$folder" TMPDIR="$folder"
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
server=$!
while [ ! -s "$folder/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$folder/display")"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
xsetroot -solid '#d0d0d0'
"$probe" resident "$runs"
"$probe" cold "$runs"
