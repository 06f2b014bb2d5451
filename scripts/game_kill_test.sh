#!/usr/bin/env bash
# Kills a scripted game with SIGKILL at random moments and checks what each kill left in the data directory.
# The game runs headless from a fresh directory (100 to spend, the tutorial done) through whole actions of
# the main road: three seeds bought, a carrot and a radish planted, the radish dug up (its seed back in the
# bag) and planted again, the watered carrot harvested, the harvest sold, and a skin bought at its pad with
# what the sale brought. After each kill the directory
# is taken once by the game (which finishes or discards a commit the kill cut short), then read with
# `garden-save dump` and preferences.json:
# - every action is whole: money + the seeds in the bag + the seeds planted + the harvested plants, each
#   valued at its seed's price, is 100 until the sale; after it the bag holds no plant and the total is
#   100 plus what the carrot fetched over its seed's price (its weight is drawn, so a range), the skins
#   owned in playerSkin.b counted at their price (a premium one at nothing): the skin is paid for exactly
#   when it is in the file;
# - the gardens agree with "LastLaunchTime": a garden file written by the run comes with a time stored by
#   the run, never an older one (with which the next start would count the time away twice);
# - nothing was found damaged.
#   bash scripts/game_kill_test.sh                    300 kills with build/default's programs
#   bash scripts/game_kill_test.sh --kills 1000 --build build/asan
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills=300
build="$root/build/default"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: game_kill_test.sh [--kills N] [--build BUILD_DIR]" >&2; exit 2 ;;
  esac
done
garden="$build/app/garden/garden"
save_tool="$build/app/garden-save/garden-save"
# A cross build's programs start through the launchers beside them, which call its emulator.
if [[ -x "$build/run/garden" ]]; then garden="$build/run/garden" save_tool="$build/run/garden-save"; fi
content="$root/content"
for p in "$garden" "$save_tool"; do [[ -x "$p" ]] || { echo "game_kill_test: no program at $p (build first)" >&2; exit 2; }; done

dir="$(mktemp -d "${TMPDIR:-/tmp}/garden-game-kill-XXXXXX")"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
script="$dir/road.txt"
# The road of tests/scenarios/road.cmake, with a dig and a second planting: game seconds, screen pixels.
cat >"$script" <<'EOF'
0.5 down 0 200 520
0.6 move 0 104 547
7.9 up 0 104 547
8.3 tap 785 234
8.6 tap 785 304
8.9 tap 785 304
9.8 down 0 200 520
9.9 move 0 216 421
15.98 up 0 216 421
16.5 tap 445 640
16.8 tap 760 437
17.5 tap 445 640
17.8 tap 900 437
18.5 tap 1010 83
19.0 tap 900 437
20.0 down 2 760 425
25.0 up 2 760 425
30.5 tap 760 410
31.0 tap 445 640
31.3 tap 900 437
31.5 down 0 200 520
31.6 move 0 291 562
45.95 up 0 291 562
47.0 tap 353 47
48.0 keydown A
51.0 keyup A
51.0 keydown S
53.0 keyup S
EOF
seconds=54
start_money=100

# Each seed's price, and each plant kind's seed, from the content.
prices="$(for f in "$content"/Data/SeedData/*.json; do jq -c --arg n "$(basename "$f" .json)" '{($n): .SeedCost}' "$f"; done | jq -s add)"
seeds="$(for f in "$content"/Data/PlantsData/*.json; do
  jq -c --arg n "$(basename "$f" .json)" '{($n): (.SeedData | split("/") | last)}' "$f"; done | jq -s add)"
# What the one harvest (a carrot) may fetch over its seed's price: its weight range at its price per kilo,
# truncated as the game does.
gain_range="$(jq -r --argjson prices "$prices" '[(.PlantWeightRandomRange[0] * .PlantCostPerKilo | floor),
  (.PlantWeightRandomRange[1] * .PlantCostPerKilo | floor)] | map(. - $prices.CarrotSeed) | "\(.[0]) \(.[1])"' \
  "$content/Data/PlantsData/Carrot.json")"
read -r least_gain most_gain <<<"$gain_range"
# What each skin costs at its pad.
skin_prices="$(for f in "$content"/Data/SkinsData/*.json; do
  jq -c --arg n "$(basename "$f" .json)" '{($n): (if .IsPremium then 0 else .SkinCost end)}' "$f"; done | jq -s add)"

fresh() {
  rm -rf "$data"
  mkdir -p "$data"
  jq -n --argjson m "$start_money" '{Money: {type: "int", value: $m}, Tutorial: {type: "int", value: 1},
    Update0406: {type: "int", value: 1}}' >"$data/preferences.json"
}
# exec: started in the background, the game itself is the process that the kill hits.
run() { exec "$garden" --headless --scene Play --seconds "$seconds" --seed 1 --data-dir "$data" --input-script "$script"; }
dump() { if [[ -e "$1" ]]; then "$save_tool" dump "$1"; else echo null; fi; }

# Why the data directory is not a whole state, or nothing. $1, $2: when the run began and when it was gone
# (whole epoch seconds).
problem() {
  local began="$1" gone="$2" bad
  bad="$(find "$data" -name '*.bad*' | head -1)"
  [[ -z "$bad" ]] || { echo "found damaged: $bad"; return; }
  local inventory gardens skins
  inventory="$(dump "$data/inventoryItems.b")" || { echo "inventoryItems.b does not read"; return; }
  skins="$(dump "$data/playerSkin.b")" || { echo "playerSkin.b does not read"; return; }
  gardens="$(for i in 0 1 2 3; do dump "$data/${i}Items.b"; done | jq -s .)" || { echo "a garden file does not read"; return; }
  jq -rn --slurpfile prefs "$data/preferences.json" --argjson inv "$inventory" --argjson gardens "$gardens" \
    --argjson skins "$skins" --argjson skinPrices "$skin_prices" \
    --argjson prices "$prices" --argjson seeds "$seeds" --argjson start "$start_money" \
    --argjson least "$least_gain" --argjson most "$most_gain" --argjson began "$began" --argjson gone "$gone" '
    ($prefs[0]) as $p
    | ($p.Money.value // 0) as $money
    | ($inv // {seedItemsNames: [], seedItemsAmount: [], plantItemsNames: []}) as $bag
    | ([range($bag.seedItemsNames | length)] | map($prices[$bag.seedItemsNames[.]] * $bag.seedItemsAmount[.]) | add // 0) as $inBag
    | ($bag.plantItemsNames | map($prices[$seeds[.]]) | add // 0) as $harvested
    | ([$gardens[] | select(. != null) | .gardenPlantsData[] | select(. != null) | .PlantNames[] | select(. != null and . != "")]
       | map($prices[$seeds[.]]) | add // 0) as $planted
    | (($skins // {SkinsDataNames: []}).SkinsDataNames | map(select(. != null) | $skinPrices[.]) | add // 0) as $skinsOwned
    | ($money + $inBag + $harvested + $planted + $skinsOwned) as $total
    | ($p.LastLaunchTime.value // null) as $time
    | if ($p | has("PlantsAreSold")) | not then
        (if $total != $start then "before the sale, money \($money) + bag \($inBag) + harvested \($harvested) + planted \($planted) = \($total), not \($start)" else empty end)
      else
        (if ($bag.plantItemsNames | length) > 0 then "sold, yet \($bag.plantItemsNames) still in the bag"
         elif $total - $start < $least or $total - $start > $most then "after the sale, money \($money) + bag \($inBag) + planted \($planted) + skins \($skinsOwned) = \($total): the sale fetched \($total - $start) over the seed, outside \($least)..\($most)"
         else empty end)
      end,
      (if ([$gardens[] | select(. != null)] | length) > 0 then
         if $time == null then "garden files without \"LastLaunchTime\""
         else ($time | sub("(?<z>[+-][0-9][0-9]):(?<m>[0-9][0-9])$"; "\(.z)\(.m)") | strptime("%Y-%m-%dT%H:%M:%S%z") | mktime) as $t
           | ($time | capture("(?<s>[+-])(?<h>[0-9][0-9]):(?<m>[0-9][0-9])$") | (if .s == "-" then -1 else 1 end) * ((.h | tonumber) * 3600 + (.m | tonumber) * 60)) as $offset
           | ($t - $offset) as $stored
           | if $stored < $began then "\"LastLaunchTime\" \($time) is older than the run that wrote the gardens"
             elif $stored > $gone + 2 then "\"LastLaunchTime\" \($time) is after the kill"
             else empty end
         end
       else empty end)
    ' | head -1
}

# One whole run first: the road must still play as written, or the kills would test nothing.
fresh
began=$(date +%s)
t0=$(date +%s.%N)
(run >/dev/null 2>&1)
duration=$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
why="$(problem "$began" "$(date +%s)")"
[[ -z "$why" ]] || { echo "game_kill_test: the whole run: $why" >&2; exit 1; }
jq -e '.PlantsAreSold' "$data/preferences.json" >/dev/null || { echo "game_kill_test: the road did not reach the sale" >&2; exit 1; }
[[ "$(dump "$data/inventoryItems.b" | jq -c '[.seedItemsNames, .seedItemsAmount]')" == '[["RadishSeed"],[1]]' ]] ||
  { echo "game_kill_test: the road's dig and second planting did not happen" >&2; exit 1; }
[[ "$(dump "$data/playerSkin.b" | jq -c '[.SkinsDataNames[0], .LastSkinDataName]')" == '["Farmer","Farmer"]' ]] ||
  { echo "game_kill_test: the road did not buy the Farmer's skin" >&2; exit 1; }

# The dig itself, which the whole run's end cannot tell from a failed one: a little after it the radish is back
# in the bag. A HUD control moved from where the script taps would otherwise skip it without a word.
fresh
(exec "$garden" --headless --scene Play --seconds 22 --seed 1 --data-dir "$data" --input-script "$script" >/dev/null 2>&1)
[[ "$(dump "$data/inventoryItems.b" | jq -c '[.seedItemsNames, .seedItemsAmount]')" == '[["RadishSeed"],[2]]' ]] ||
  { echo "game_kill_test: the road's dig did not give the radish's seed back" >&2; exit 1; }

declare -A states=()
for ((i = 1; i <= kills; i++)); do
  fresh
  began=$(date +%s)
  run >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the start to a little past the whole run's length.
  sleep "$(awk -v r="$RANDOM" -v d="$duration" 'BEGIN { printf "%.3f", r / 32767 * d * 1.1 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  gone=$(date +%s)
  # Taking the directory (the start screen, a frame) settles what the kill cut short, as the next start would.
  "$garden" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
  why="$(problem "$began" "$gone")"
  if [[ -n "$why" ]]; then
    echo "game_kill_test: kill $i of $kills: $why" >&2
    cp -r "$data" "${TMPDIR:-/tmp}/garden-game-kill-failed-$$"
    echo "game_kill_test: the data directory is kept in ${TMPDIR:-/tmp}/garden-game-kill-failed-$$" >&2
    exit 1
  fi
  state="$(jq -c '.Money.value' "$data/preferences.json")/$(dump "$data/inventoryItems.b" | jq -c '[.seedItemsAmount, .plantItemsNames]')/$(dump "$data/playerSkin.b" | jq -c '.LastSkinDataName')"
  states[$state]=1
done
echo "game_kill_test: $kills kills, every action whole (${#states[@]} different states seen, a whole run ${duration} s)"
