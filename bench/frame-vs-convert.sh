#!/usr/bin/env bash
# `capturo --frame` against ImageMagick's plain re-encode (`convert in.png out.png`) on the same
# pictures, in the same hyperfine run, plus the peak resident memory of one run of each.
#   bench/frame-vs-convert.sh [CAPTURO ...]
# Each CAPTURO (default: the Release build, build/release/capturo) is timed; give an older build
# as well to compare before and after. SIZES (default "1x1 1920x1080 3840x2160 7680x4320"),
# RUNS (default 5) and DIR (default a temporary folder, removed afterwards) change the set.
# The pictures are 8-bit plasma noise, the hardest kind of picture for the PNG encoder, written
# without colour chunks. ImageMagick is a benchmark peer only; the program never uses it.
set -euo pipefail
cd "$(dirname "$0")/.."

capturos=("$@")
[ ${#capturos[@]} -gt 0 ] || capturos=(build/release/capturo)
sizes=${SIZES:-"1x1 1920x1080 3840x2160 7680x4320"}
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

for size in $sizes; do
    input="$dir/plasma-$size.png"
    [ -f "$input" ] || "$convert" -size "$size" -seed 7 plasma:fractal -depth 8 -strip \
        "PNG24:$input"
    commands=("$convert $input $dir/convert-$size.png")
    names=("convert $size")
    for i in "${!capturos[@]}"; do
        commands+=("${capturos[$i]} --frame $input -o $dir/frame-$i-$size.png")
        names+=("capturo#$i $size")
    done
    args=()
    for i in "${!commands[@]}"; do
        args+=(-n "${names[$i]}" "${commands[$i]}")
    done
    hyperfine -N -w 1 -r "$runs" --export-markdown "$dir/hyperfine-$size.md" "${args[@]}"
    for i in "${!commands[@]}"; do
        # shellcheck disable=SC2086 # the command is split into its words on purpose
        /usr/bin/time -f "${names[$i]}: peak resident %M KiB, %e s" ${commands[$i]} >/dev/null
    done
    ls -l "$dir"/*-"$size".png | awk '{print $5, $9}'
done
