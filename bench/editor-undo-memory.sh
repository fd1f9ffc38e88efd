#!/bin/sh
# The peak resident memory (VmHWM) of a Capturo editing a 3840 x 2160 picture on a 3840 x 2160
# screen while 32 long pen strokes are drawn across it (xdotool) and then all undone (Ctrl+Z).
# Starts its own Xvfb and openbox (bench/x11-session.sh).
#   bench/editor-undo-memory.sh       CAPTURO defaults to the Release build
set -eu
# shellcheck source=bench/x11-session.sh
. "$(dirname "$0")/x11-session.sh"

# A screenshot-like picture: gradients and text, no two corners alike.
picture="$work/shot.png"
convert -size "$size" gradient:'#f4f6fa'-'#2a3b55' \
    -fill '#d04020' -draw "rectangle 200,200 1400,900" \
    -fill black -pointsize 48 -annotate +300,1200 'Quarterly report - draft 3' "$picture"

"$capturo" "$picture" >/dev/null 2>&1 &
app=$!
wait_for "xdotool search --onlyvisible --name '^Capturo\$'" 30
editor=$(xdotool search --onlyvisible --name '^Capturo$' | head -n 1)
sleep 3
peak() { awk '/^VmHWM/ { printf "%.0f MB\n", $2 / 1024 }' "/proc/$1/status"; }
echo "editor open:            $(rss $app) (peak so far $(peak $app))"

eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove --window "$editor" 35 107 click 1 # the pen
left=$((WIDTH * 2 / 5)); top=$((HEIGHT / 6)); span_x=$((WIDTH / 2 - 200)); span_y=$((HEIGHT * 2 / 3))
for stroke in $(seq 0 31); do
    set -- mousemove --window "$editor" $((left + stroke * 6)) "$top" mousedown 1
    for step in $(seq 1 12); do
        set -- "$@" mousemove --window "$editor" $((left + stroke * 6 + step * span_x / 12)) $((top + step * span_y / 12))
    done
    xdotool "$@" mouseup 1
done
sleep 3
echo "after 32 strokes:       $(rss $app) (peak $(peak $app))"

for _ in $(seq 1 32); do xdotool key ctrl+z; done
sleep 3
echo "after 32 undos:         $(rss $app) (peak $(peak $app))"
