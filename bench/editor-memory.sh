#!/bin/sh
# Resident memory (RSS) of a running Capturo on a 3840 x 2160 screen before, during and after an
# editor on a 3840 x 2160 picture: at idle once the warm-up has run, with the picture open in the
# editor (opened by a second start with the file), and after the editor was closed with Escape.
# Starts its own Xvfb and openbox; HOME, XDG folders and TMPDIR are private, so no settings of
# the user are read or written.
#   bench/editor-memory.sh            CAPTURO defaults to the Release build
set -eu
capturo=${CAPTURO:-"$(cd "$(dirname "$0")/.." && pwd)/build/release/capturo"}
size=${SCREEN_SIZE:-3840x2160}
work=$(mktemp -d)
mkdir -p "$work/home" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export XDG_RUNTIME_DIR="$work/runtime"

# A screenshot-like picture: gradients and text, no two corners alike.
picture="$work/shot.png"
convert -size "$size" gradient:'#f4f6fa'-'#2a3b55' \
    -fill '#d04020' -draw "rectangle 200,200 1400,900" \
    -fill black -pointsize 48 -annotate +300,1200 'Quarterly report - draft 3' "$picture"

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

"$capturo" >/dev/null 2>&1 &
app=$!
# The warm-up runs a second after start; give it time to finish, then read. The main window is on
# the screen, as it is again once the editor has closed.
wait_for "xdotool search --onlyvisible --name '^Capturo\$'" 10
main=$(xdotool search --onlyvisible --name '^Capturo$' | head -n 1)
sleep 3
echo "idle:             $(rss $app)"

# A second start hands the file to the running program, which opens it in the editor (the main
# window steps aside meanwhile).
"$capturo" "$picture" >/dev/null 2>&1
wait_for "xdotool search --onlyvisible --name '^Capturo\$' | grep -qv '^$main\$'" 20
sleep 3
echo "editor open:      $(rss $app)"

editor=$(xdotool search --onlyvisible --name '^Capturo$' | grep -v "^$main\$" | head -n 1)
xdotool windowactivate --sync "$editor" key Escape
wait_for "! xwininfo -id $editor | grep -q IsViewable" 10
sleep 2
echo "editor closed:    $(rss $app)"
