# SPDX-License-Identifier: MIT
# Sourced by the memory benchmarks: a private Xvfb of SCREEN_SIZE (default 3840x2160) with
# openbox, private HOME, XDG folders and TMPDIR (so no settings of the user are read or
# written), all removed again on exit with the program whose PID is in $app. Gives capturo (the
# program: CAPTURO, default the Release build), work (the private folder), rss PID and
# wait_for CONDITION SECONDS.
# shellcheck disable=SC2034 # used by the scripts that source this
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
DISPLAY=":$(cat "$work/display")"
export DISPLAY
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
