#!/usr/bin/env bash
# How well automatic redaction covers sensitive text, and how long a scan takes: draws the
# synthetic evaluation set, runs "capturo --redact X.png -o out/X.png --json" on every picture,
# scores the covered regions against the set's truth and times the scans.
#
#   bench/redact-eval.sh [BUILD] [DIR]
#
# BUILD is a build tree with the benchmarks (default build/bench, made by `scripts/build bench`,
# or just its targets: cmake --build build/bench --target capturo redact_eval_gen
# redact_eval_score); this script builds nothing. DIR keeps the set, the redacted pictures and
# the results (default: a temporary folder, removed at the end).
# Environment: COUNT pictures at 1920x1080 (42), SEED (1), COUNT_4K pictures at 3840x2160 timed
# with hyperfine (3), RUNS_4K hyperfine runs per 4K picture (3), CAPTURO to time another
# program with the same command line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
count=${COUNT:-42}
seed=${SEED:-1}
count4k=${COUNT_4K:-3}
runs4k=${RUNS_4K:-3}
generator=$build/bench/redact_eval_gen
scorer=$build/bench/redact_eval_score
capturo=${CAPTURO:-$build/capturo}
for program in "$generator" "$scorer" "$capturo"; do
    if [ ! -x "$program" ]; then
        echo "redact-eval: $program is missing; build it first (cmake --build $build --target capturo redact_eval_gen redact_eval_score)" >&2
        exit 2
    fi
done

if [ -n "${2:-}" ]; then
    folder=$2
    mkdir -p "$folder"
else
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
fi
set_1080=$folder/set
set_4k=$folder/set-4k
rm -rf "$set_1080" "$set_4k" "$folder/out" "$folder/results" "$folder/out-4k"
mkdir -p "$folder/out" "$folder/results" "$folder/out-4k"

# The generator draws with Qt but needs no display either.
QT_QPA_PLATFORM=offscreen "$generator" "$set_1080" --count "$count" --seed "$seed"

# Every 1080p picture once: the results are scored, each scan's wall time kept.
times=$folder/times-1080.txt
: >"$times"
failed=0
for picture in "$set_1080"/*.png; do
    name=$(basename "$picture" .png)
    start=$(date +%s%N)
    if "$capturo" --redact "$picture" -o "$folder/out/$name.png" --json \
        >"$folder/results/$name.json" 2>"$folder/results/$name.err"; then
        end=$(date +%s%N)
        echo "$name $(((end - start) / 1000000))" >>"$times"
        rm -f "$folder/results/$name.err"
    else
        echo "redact-eval: $name: capturo failed (exit $?): $(head -c 300 "$folder/results/$name.err")" >&2
        rm -f "$folder/results/$name.json"
        failed=$((failed + 1))
    fi
done

echo
"$scorer" "$set_1080" "$folder/results"

echo
echo "Scan times, 1920x1080 (one run each, wall clock, process start included):"
if [ -s "$times" ]; then
    awk '{ sum += $2; if ($2 > max) { max = $2; slowest = $1 } }
         END { printf "  %d pictures: mean %.0f ms, max %d ms (%s)\n", NR, sum / NR, max, slowest }' "$times"
else
    echo "  no successful scan"
fi
[ "$failed" -eq 0 ] || echo "  $failed scans failed"

# A few 4K pictures (the same desktops drawn at 200 %), timed by hyperfine.
if [ "$count4k" -gt 0 ] && [ -s "$times" ]; then
    QT_QPA_PLATFORM=offscreen "$generator" "$set_4k" --count "$count4k" --seed "$seed" --size 3840x2160 >/dev/null
    names=$(cd "$set_4k" && ls -1 *.png | sed 's/\.png$//' | paste -sd, -)
    echo
    echo "Scan times, 3840x2160 ($runs4k runs each):"
    hyperfine -N --style basic --warmup 1 --runs "$runs4k" -L picture "$names" \
        --export-json "$folder/times-4k.json" \
        "$capturo --redact $set_4k/{picture}.png -o $folder/out-4k/{picture}.png --json"
fi
