#!/usr/bin/env bash
# A soak of the game: a headless run of SECONDS of game time at the fixed step (1/90 s), as fast as the machine
# goes, after the tutorial (the bots on their errands, the bosses on their countdown), with an input script that
# plays the main road over and over: first defenders hired to their limits, a skin bought at its pad and the
# second garden opened, then, each loop of 80 s, seeds bought at the shop, planted in the first garden, one
# watered and harvested, the crop
# sold, and the walk back to the spawn point (each walk back is its walk out mirrored, so the avatar comes back
# where it set out). It samples the game's resident memory as it runs and checks at the end: exit status 0, no
# error line, the road played (its analytics events in the data directory), and the resident memory at the end
# at most LIMIT MB above the memory at the first planting (the world up and playing). Prints the figures.
#
#   bash scripts/soak.sh [--seconds S (3600)] [--garden PATH] [--limit MB (16)] [--keep DIR]
#   defaults: build/default/app/garden/garden; --keep leaves the data directory and the log in DIR
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=3600
garden=build/default/app/garden/garden
limit=16
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --garden) garden="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$garden" ] || { echo "soak: build $garden first (cmake --build --preset default)" >&2; exit 2; }
if [ -n "$keep" ]; then
  work="$keep"; rm -rf "$work"; mkdir -p "$work"
else
  work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fi
data="$work/data"
mkdir -p "$data"
# After the tutorial, with money enough for every loop (a loop spends 11 on seeds and sells a crop of 3 to 9).
cat > "$data/preferences.json" <<'JSON'
{
  "Money": { "type": "int", "value": 1000000 },
  "Tutorial": { "type": "int", "value": 1 },
  "Update0406": { "type": "int", "value": 1 }
}
JSON

python3 - "$seconds" > "$work/input.txt" <<'PY'
import sys
seconds = float(sys.argv[1])
# The stick's centre is at (200, 520), its reach 100 pixels; the view faces +z, so a stick direction is a
# walking direction. A walk is a finger down at the centre, moved to each point in turn, and lifted.
def walk(t, points, end):
    lines = [f"{t:.2f} down 0 200 520"]
    for at, x, y in points:
        lines.append(f"{t + at:.2f} move 0 {x} {y}")
    lines.append(f"{t + end:.2f} up 0 {points[-1][1]} {points[-1][2]}")
    return lines
def mirrored(t, points, end):
    return walk(t, [(at, 400 - x, 1040 - y) for at, x, y in points], end)
def keys(t, presses):
    lines = []
    for key, length in presses:
        lines += [f"{t:.2f} keydown {key}", f"{t + length:.2f} keyup {key}"]
        t += length
    return lines, t
def tap(t, x, y):
    return [f"{t:.2f} tap {x} {y}"]
out = []
# Defenders hired to their limits from the HUD's menu (Guard at most 5, Knight at most 3; one tap more on each
# is refused), and the menu closed.
t = 0.5
out += tap(t, 100, 227)
for i in range(6):
    out += tap(t + 0.5 + 0.2 * i, 525, 360)
for i in range(4):
    out += tap(t + 1.9 + 0.2 * i, 702, 360)
out += tap(t + 2.9, 832, 258)
# A skin: east, then south onto the Farmer's pad, and back the same way reversed.
lines, t = keys(t + 3.5, [("D", 4.0), ("S", 4.0)])
out += lines
lines, t = keys(t + 1.0, [("W", 4.0), ("A", 4.0)])
out += lines
# The second garden: into its lock zone, the buy button, and back.
t += 1.0
to_lock = [(0.1, 180, 440), (0.2, 160, 365)]
out += walk(t, to_lock, 5.2) + tap(t + 6.2, 640, 461) + mirrored(t + 7.0, to_lock, 5.2)
t += 13.0
# The road, as tests/scenarios/road.cmake plays it once, then back to the spawn point.
to_shop = [(0.1, 104, 547)]
to_garden = [(0.1, 216, 421)]
to_sell = [(0.1, 291, 562)]
loops = 0
while t + 80 <= seconds:
    out += walk(t + 0.5, to_shop, 7.4)
    out += tap(t + 8.3, 785, 234) + tap(t + 8.6, 785, 304) + tap(t + 8.9, 785, 304)
    out += walk(t + 9.8, to_garden, 6.18)
    out += tap(t + 16.5, 445, 640) + tap(t + 16.8, 760, 437) + tap(t + 17.5, 445, 640) + tap(t + 17.8, 900, 437)
    out += [f"{t + 18.5:.2f} down 2 760 425", f"{t + 23.5:.2f} up 2 760 425"]
    out += tap(t + 30.5, 760, 410)
    out += walk(t + 31.5, to_sell, 14.45)
    out += tap(t + 47.0, 353, 47)
    out += mirrored(t + 48.5, to_sell, 14.45)
    out += mirrored(t + 63.5, to_garden, 6.18)
    out += mirrored(t + 70.5, to_shop, 7.4)
    t += 80
    loops += 1
print(f"# {loops} loops of the road")
print("\n".join(out))
PY
loops="$(sed -n 's/^# \([0-9]*\) loops.*/\1/p' "$work/input.txt")"

"$garden" --headless --scene Play --seconds "$seconds" --seed 1 --input-script "$work/input.txt" \
  --data-dir "$data" --print-position Player > "$work/log.txt" 2>&1 &
pid=$!
start_rss="" end_rss="" peak=""
start_wall=$(date +%s.%N)
# Sampled often (builtins only): a short run takes about a second.
while kill -0 "$pid" 2>/dev/null; do
  rss="" hwm=""
  while read -r key value _; do
    case "$key" in VmRSS:) rss="$value" ;; VmHWM:) hwm="$value" ;; esac
  done < "/proc/$pid/status" 2>/dev/null
  [ -n "$rss" ] || break
  end_rss="$rss"; peak="$hwm"
  # The first planting writes the first garden's file: the world is up and playing.
  if [ -z "$start_rss" ] && [ -e "$data/0Items.b" ]; then start_rss="$rss"; fi
  sleep 0.02
done
wait "$pid"
rc=$?
wall=$(awk -v a="$start_wall" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

failed=0
fail() { echo "soak: FAILED: $*"; failed=1; }
echo "soak: $seconds s of game time in $wall s, $loops loops of the road, exit status $rc"
[ "$rc" = 0 ] || fail "exit status $rc"
if grep -q '^ERROR' "$work/log.txt"; then
  fail "error lines:"; grep '^ERROR' "$work/log.txt" | sort | uniq -c | head -20
fi
grep 'position of Player' "$work/log.txt" || true
for event in SeedIsBought SeedIsPlanted PlantsAreSold; do
  grep -q "\"$event\"" "$data/analytics.jsonl" 2>/dev/null || fail "no $event in analytics.jsonl"
done
grep -q '"OpenedGarden' "$data/preferences.json" || fail "the second garden was not opened"
[ -s "$data/playerSkin.b" ] || fail "no skin was bought"
echo "soak: $(grep -A2 '"Money"' "$data/preferences.json" | grep -o '"value": [0-9]*') in the end (1000000 at the start)"
if [ -z "$start_rss" ] || [ -z "$end_rss" ]; then
  fail "no memory samples (the run ended before its first planting)"
else
  echo "soak: resident memory at the first planting $(mb "$start_rss") MB, at the end $(mb "$end_rss") MB, peak $(mb "$peak") MB"
  [ "$end_rss" -le $((start_rss + limit * 1024)) ] || fail "memory grew by more than $limit MB"
fi
[ "$failed" = 0 ] && echo "soak: passed"
exit "$failed"
