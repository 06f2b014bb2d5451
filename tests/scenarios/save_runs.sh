#!/usr/bin/env bash
# Whole runs of the game on real files, over quits, kills and restarts: the gardens' counters against the
# launch time, a harvest against the bag, and a bought garden against the data directory's spelling.
#   save_runs.sh CASE GARDEN GARDEN_SAVE WORKDIR
# Runs are counted (--seconds, --frames at the default --dt) and race nothing: a kill waits for a line that
# the game logs at a scripted game time, and "later" is the stored quit time moved back. The bounds below
# hold as long as a run's wall time stays under the game time it plays (a headless second of play takes a
# few milliseconds).
set -euo pipefail
case_name="$1" garden="$2" save_tool="$3" work="$4"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() {
  echo "save_runs: $case_name: $*" >&2
  exit 1
}
now() { date +%s.%N; }
# awk does the arithmetic: "calc '1 + 2'", and "check 'a < b'" fails the case with its text.
calc() { awk "BEGIN { print $1 }"; }
check() { awk "BEGIN { exit !($1) }" || fail "expected $1"; }

# A data directory with money, the tutorial record, the purge done, and seeds of one kind in the bag.
prepare() { # DIR SEED AMOUNT [EXTRA_PREFERENCES_JSON]
  mkdir -p "$1"
  jq -n --argjson extra "${4:-{\}}" '{Money: {type: "int", value: 100}, Tutorial: {type: "int", value: 1},
    Update0406: {type: "int", value: 1}} + $extra' >"$1/preferences.json"
  jq -n --arg seed "$2" --argjson n "$3" '{type: "PlayerItemsInventoryData", plantItemsNames: [],
    plantItemsWeight: [], plantItemsCost: [], seedItemsNames: [$seed], seedItemsAmount: [$n]}' |
    "$save_tool" write "$1/inventoryItems.b"
}
preference() { jq -r --arg k "$2" '.[$k].value // empty' "$1/preferences.json"; }
# The first plant of garden 0's first row: its name and counter, or nothing.
first_plant() { "$save_tool" dump "$1/0Items.b" | jq -r '.gardenPlantsData[0] | "\(.PlantNames[0]) \(.PlantGrowProgress[0])"'; }
# The clock moved on: the stored quit time, that many seconds earlier.
shift_quit_time() { # DIR SECONDS
  local t epoch moved
  t="$(preference "$1" LastLaunchTime)"
  epoch="$(date -d "$t" +%s)"
  moved="$(date -d "@$((epoch - $2))" +%Y-%m-%dT%H:%M:%S%:z)"
  jq --arg t "$moved" '.LastLaunchTime.value = $t' "$1/preferences.json" >"$1/p.json"
  mv "$1/p.json" "$1/preferences.json"
}
# Starts the game in the background on DIR with SCRIPT, waits for the line it logs at the script's
# "screenshot kill-now.png", and kills it with SIGKILL. Prints the moment it was gone.
run_until_marker_and_kill() { # DIR SCRIPT [SAVE_FILE: also wait until it is written]
  "$garden" --headless --scene Play --seconds 600 --data-dir "$1" --input-script "$2" >"$1.log" 2>&1 &
  local pid=$!
  until grep -q "screenshot kill-now.png" "$1.log" && { [[ -z "${3:-}" ]] || [[ -f "$1/$3" ]]; }; do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its marker: $(cat "$1.log")"
    sleep 0.01
  done
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  now
}

# From the spawn point to the left of the first garden, then the first seed of the bar planted in its front
# row: at 8.8 s.
walk_and_plant="0.5 down 0 200 520
0.6 move 0 117 465
7.81 up 0 117 465
8.5 tap 445 640
8.8 tap 760 437"
planted_at=8.8
# The seed's scale-in before it grows (spawnTweenData), with room to spare.
scale_in=0.5

case "$case_name" in
quit_then_start_later)
  # Planted, 30 s of play, quit; the next start is 30 s later: the counter is about 60.
  prepare d CornSeed 2
  echo "$walk_and_plant" >plant.txt
  start=$(now)
  "$garden" --headless --scene Play --seconds "$(calc "$planted_at + 30")" --data-dir d --input-script plant.txt >run1.log
  shift_quit_time d 30
  "$garden" --headless --scene Play --frames 1 --data-dir d >run2.log
  elapsed=$(calc "$(now) - $start")
  read -r name counter <<<"$(first_plant d)"
  echo "after 30 s of play and 30 s away: $name at $counter (wall time of both runs $elapsed s)"
  [[ "$name" == Corn ]] || fail "the corn is gone: $name"
  # Under by at most the scale-in and the two whole seconds the stored time rounds off; over by no more
  # than the runs' own wall time.
  check "$counter >= 60 - $scale_in - 2 && $counter <= 60 + $elapsed"
  ;;
kill_restart_kill_restart)
  # The last quit was ten minutes ago. Planted, killed after 30 s of play, started at once and killed
  # again, started again: never more growth than the plant really had.
  prepare d CornSeed 2 "{\"LastLaunchTime\": {\"type\": \"string\", \"value\": \"$(date -d '-600 seconds' +%Y-%m-%dT%H:%M:%S%:z)\"}}"
  printf '%s\n%s screenshot kill-now.png\n' "$walk_and_plant" "$(calc "$planted_at + 30")" >run1.txt
  printf '0.5 screenshot kill-now.png\n' >run2.txt
  # The planting's save is published by the file writer a moment after the tap; kill only once it is there,
  # so the run checks the time bound, not the machine's speed.
  gone1=$(run_until_marker_and_kill d run1.txt 0Items.b)
  start2=$(now)
  gone2=$(run_until_marker_and_kill d run2.txt)
  start3=$(now)
  "$garden" --headless --scene Play --frames 90 --data-dir d >run3.log
  read -r name counter <<<"$(first_plant d)"
  # At least: 30 s of play less the scale-in, the first run's 0.5 s and the last run's second (a frame
  # short), and the time between the runs.
  least=$(calc "30 - $scale_in + 0.5 + 89 / 90 + ($start2 - $gone1) + ($start3 - $gone2)")
  echo "after two kills: $name at $counter; its true growth is at least $least"
  [[ "$name" == Corn ]] || fail "the corn is gone: $name"
  check "$counter > 0 && $counter <= $least"
  ;;
growth_goes_on_while_paused)
  # The window loses the focus 1 s after the planting and gets it back 20 s later. The pause saves the
  # garden with the time; the game runs on behind the other window, so the plant grows through the pause.
  prepare d CornSeed 2
  printf '%s\n%s pause\n%s screenshot kill-now.png\n%s resume\n' "$walk_and_plant" "$(calc "$planted_at + 1")" \
    "$(calc "$planted_at + 1.5")" "$(calc "$planted_at + 21")" >pause.txt
  gone=$(run_until_marker_and_kill d pause.txt 0Items.b)
  read -r name counter <<<"$(first_plant d)"
  echo "saved at the pause: $name at $counter"
  [[ "$name" == Corn ]] || fail "the pause saved no corn: $name"
  check "$counter > 0 && $counter <= 1"
  rm -rf d && prepare d CornSeed 2
  "$garden" --headless --scene Play --seconds "$(calc "$planted_at + 22")" --data-dir d --input-script pause.txt >run.log
  read -r name counter <<<"$(first_plant d)"
  echo "after the pause and the quit: $name at $counter"
  check "$counter >= 22 - $scale_in - 1"
  ;;
harvest_then_quit)
  # A radish ripens, is harvested, and the game quits 0.1 s later, during the harvest's shrink: the radish
  # is in the bag or in the row, never in both.
  prepare d RadishSeed 1
  printf '%s\n20 tap 760 437\n' "$walk_and_plant" >harvest.txt
  "$garden" --headless --scene Play --seconds 20.1 --data-dir d --input-script harvest.txt >run.log
  in_bag=$("$save_tool" dump d/inventoryItems.b | jq '[.plantItemsNames[] | select(. == "Radish")] | length')
  in_row=$("$save_tool" dump d/0Items.b | jq '[.gardenPlantsData[].PlantNames[] | select(. == "Radish")] | length')
  echo "radishes in the bag: $in_bag, in the garden: $in_row"
  check "$in_bag + $in_row == 1"
  ;;
one_directory_many_names)
  # The second garden bought from c4, then the game run on c4 named three other ways and on a copy of it,
  # each run walking into the lock zone and tapping the buy button again: it stays open and is paid once.
  prepare c4 CornSeed 1
  buy="0.5 down 0 200 520
0.6 move 0 180 440
0.7 move 0 160 365
5.7 up 0 160 365
6.7 tap 640 461"
  echo "$buy" >buy.txt
  for dir in c4 ./c4 c4/ "$PWD/c4" copy; do
    [[ "$dir" == copy ]] && { cp -r c4 moved; dir=moved; }
    "$garden" --headless --scene Play --seconds 8 --data-dir "$dir" --input-script buy.txt >"run-${dir//\//_}.log"
    money=$(preference "$dir" Money)
    echo "--data-dir $dir: money $money"
    [[ "$money" == 50 ]] || fail "--data-dir $dir: money $money, expected 50 (the garden costs 50, bought once)"
  done
  jq -e --arg k "OpenedGarden$PWD/moved/1Items.b" 'has($k)' moved/preferences.json >/dev/null ||
    fail "the copy's key under its own directory text was not stored"
  ;;
*)
  echo "usage: save_runs.sh quit_then_start_later|kill_restart_kill_restart|growth_goes_on_while_paused|harvest_then_quit|one_directory_many_names GARDEN GARDEN_SAVE WORKDIR" >&2
  exit 2
  ;;
esac
echo "save_runs: $case_name: passed"
