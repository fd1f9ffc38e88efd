#!/bin/sh
# Capture request to dimmed overlay on the headless Wayland desktop of the tests, end to end, as
# bench/overlay-latency.sh measures it on X11, and the resident memory of the running program.
# A 3840 x 2160 output of one light colour; bench/wayland_overlay_probe.py does the measuring.
#   bench/wayland-overlay.sh [runs]
# CAPTURO names the program (default: the Release build, build/release/capturo). Run as root, the
# desktop and the program run as the desktop script's unprivileged user, who must be able to
# read the program.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-10}
export CAPTURO="${CAPTURO:-$PWD/build/release/capturo}"
exec scripts/wayland-desktop --size 3840x2160 --colour '#d0d0d0' -- \
    /usr/bin/python3 "$PWD/bench/wayland_overlay_probe.py" "$runs"
