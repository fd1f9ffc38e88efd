#!/usr/bin/env bash
# `capturo --frame` against ImageMagick's plain re-encode (`convert in.png out.png`) on the same
# pictures, in the same hyperfine run, plus the peak resident memory of one run of each.
#   bench/frame-vs-convert.sh [CAPTURO ...]
# Each CAPTURO (default: the Release build, build/release/capturo) is timed; give an older build
# as well to compare before and after. PICTURES, RUNS (default 5) and DIR (default a temporary
# folder, removed afterwards) change the set. The pictures are 8-bit plasma noise, the hardest
# kind of picture for the PNG encoder, and a real screenshot enlarged, both written without
# colour chunks. ImageMagick is a benchmark peer only; the program never uses it.
set -euo pipefail
cd "$(dirname "$0")/.."

capturos=("$@")
[ ${#capturos[@]} -gt 0 ] || capturos=(build/release/capturo)
# KIND-WIDTHxHEIGHT: plasma noise, or the editor's screenshot of docs/screenshots enlarged.
pictures=${PICTURES:-"plasma-1x1 plasma-1920x1080 plasma-3840x2160 plasma-7680x4320 screenshot-1920x1080 screenshot-3840x2160"}
screenshot=docs/screenshots/editor-picker-light-100.png
runs=${RUNS:-5}
convert=${CONVERT:-convert}
dir=${DIR:-}
if [ -z "$dir" ]; then
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir"
# The frame command reads the user's defaults: a private, empty settings folder gives the
# built-in ones whoever runs this.
export XDG_CONFIG_HOME="$dir/config" HOME="$dir/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
unset DISPLAY WAYLAND_DISPLAY

for picture in $pictures; do
    kind=${picture%%-*}
    size=${picture#*-}
    input="$dir/$picture.png"
    if [ ! -f "$input" ]; then
        case $kind in
            plasma) "$convert" -size "$size" -seed 7 plasma:fractal -depth 8 -strip "PNG24:$input" ;;
            # Enlarged pixel for pixel, so it keeps a screenshot's flat areas and hard edges.
            screenshot) "$convert" "$screenshot" -filter point -resize "$size!" -strip "PNG24:$input" ;;
            *) echo "unknown kind of picture: $kind" >&2; exit 2 ;;
        esac
    fi
    commands=("$convert $input $dir/convert-$picture.png")
    names=("convert $picture")
    for i in "${!capturos[@]}"; do
        commands+=("${capturos[$i]} --frame $input -o $dir/frame-$i-$picture.png")
        names+=("capturo#$i $picture")
    done
    args=()
    for i in "${!commands[@]}"; do
        args+=(-n "${names[$i]}" "${commands[$i]}")
    done
    hyperfine -N -w 1 -r "$runs" --export-markdown "$dir/hyperfine-$picture.md" "${args[@]}"
    for i in "${!commands[@]}"; do
        # shellcheck disable=SC2086 # the command is split into its words on purpose
        /usr/bin/time -f "${names[$i]}: peak resident %M KiB, %e s" ${commands[$i]} >/dev/null
    done
    ls -l "$dir"/*-"$picture".png | awk '{print $5, $9}'
done
