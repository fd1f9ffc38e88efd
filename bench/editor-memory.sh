#!/bin/sh
# Resident memory (RSS) of a running Capturo on a 3840 x 2160 screen before, during and after an
# editor on a 3840 x 2160 picture: at idle once the warm-up has run, with the picture open in the
# editor (opened by a second start with the file), and after the editor was closed with Escape.
# Starts its own Xvfb and openbox (bench/x11-session.sh).
#   bench/editor-memory.sh            CAPTURO defaults to the Release build
set -eu
# shellcheck source=bench/x11-session.sh
. "$(dirname "$0")/x11-session.sh"

# A screenshot-like picture: gradients and text, no two corners alike.
picture="$work/shot.png"
convert -size "$size" gradient:'#f4f6fa'-'#2a3b55' \
    -fill '#d04020' -draw "rectangle 200,200 1400,900" \
    -fill black -pointsize 48 -annotate +300,1200 'Quarterly report - draft 3' "$picture"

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
