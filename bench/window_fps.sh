#!/usr/bin/env bash
# Frames per second of the desktop window at 1280 x 720 under Mesa's software OpenGL (llvmpipe on a
# virtual display), drawing the Play scene over a fixed run of frames. Prints every run and the median.
# llvmpipe draws with as many threads as the machine has cores unless told; the runs pin it to
# LP_NUM_THREADS (2 unless set) so that figures from a busy machine and an idle one compare.
# WORLD=1 plays the whole world instead of a first start: the tutorial done (the bots on their errands), the
# four gardens opened and planted full (bench/world_data.py), the defenders hired to their limits from the HUD
# and a boss called with the B key in the first three seconds of the run.
# BEFORE=path/to/other/garden alternates its runs with the build's (before, after, before, ...) on the same
# machine state and prints both medians and their ratio.
#   bench/window_fps.sh [RUNS (5)] [FRAMES (600)]      GARDEN=path/to/garden to choose the build
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
frames="${2:-600}"
garden="${GARDEN:-build/default/app/garden/garden}"
[ -x "$garden" ] || { echo "window_fps: build $garden first (cmake --build --preset default)" >&2; exit 2; }
before="${BEFORE:-}"
[ -z "$before" ] || [ -x "$before" ] || { echo "window_fps: no program at BEFORE=$before" >&2; exit 2; }
threads="${LP_NUM_THREADS:-2}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

world=()
if [ "${WORLD:-0}" = 1 ]; then
  printf '%s\n' "0.5 tap 100 227" "1.0 tap 525 360" "1.2 tap 525 360" "1.4 tap 525 360" "1.6 tap 525 360" \
    "1.8 tap 525 360" "2.0 tap 702 360" "2.2 tap 702 360" "2.4 tap 702 360" "2.8 tap 832 258" "3.0 key B" \
    > "$data/hire.txt"
  world=(--input-script "$data/hire.txt")
fi
# One run of 'program' (its data from its own build's save tool); prints the frame rate.
run() {
  local program="$1" dir="$2" line
  mkdir -p "$dir"
  [ "${WORLD:-0}" = 1 ] && python3 bench/world_data.py "$(dirname "$program")/../garden-save/garden-save" "$dir"
  # The run's own output (sound devices missing on a virtual display, and the like) is shown only when it fails.
  xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS="$threads" \
    "$program" --scene Play --frames "$frames" --size 1280x720 --seed 1 --data-dir "$dir" "${world[@]}" \
    > "$dir.log" 2>&1 || true
  line="$(grep -o '[0-9.]* frames per second' "$dir.log" || true)"
  [ -n "$line" ] || { echo "window_fps: $program printed no frame rate:" >&2; tail -n 20 "$dir.log" >&2; return 1; }
  echo "${line%% *}"
}
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
results=()
previous=()
for i in $(seq "$runs"); do
  if [ -n "$before" ]; then
    fps="$(run "$before" "$data/before-$i")"
    echo "run $i before: $fps fps"
    previous+=("$fps")
  fi
  fps="$(run "$garden" "$data/$i")"
  echo "run $i: $fps fps"
  results+=("$fps")
done
scene="Play scene"; [ "${WORLD:-0}" = 1 ] && scene="Play scene, the whole world"
m="$(median "${results[@]}")"
echo "median: $m fps ($runs runs of $frames frames, 1280x720, $scene, $threads renderer threads)"
if [ -n "$before" ]; then
  b="$(median "${previous[@]}")"
  echo "median before: $b fps; ratio $(awk -v a="$m" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
