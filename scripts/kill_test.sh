#!/usr/bin/env bash
# Kills the game's saving at random moments and checks after each kill that every file reads back whole and
# that the files written by one action are all old or all new. The suite runs a short version; run the long
# one by hand:
#   bash scripts/kill_test.sh                       300 kills with build/default's save_loop
#   bash scripts/kill_test.sh --kills 1000 --program build/asan/tests/save_loop
set -euo pipefail
kills=300
program="$(dirname "$0")/../build/default/tests/save_loop"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    *) echo "usage: kill_test.sh [--kills N] [--program PATH]" >&2; exit 2 ;;
  esac
done
[[ -x "$program" ]] || { echo "kill_test: no program at $program (build first)" >&2; exit 2; }

dir="$(mktemp -d "${TMPDIR:-/tmp}/garden-kill-XXXXXX")"
trap 'rm -rf "$dir"' EXIT
for ((i = 1; i <= kills; i++)); do
  rm -f "$dir/save_loop.started"
  "$program" write "$dir" >/dev/null 2>&1 &
  pid=$!
  # From the moment saving begins (a slow sanitizer start must not swallow the kills), 0 to 40 ms.
  tries=0
  while [[ ! -e "$dir/save_loop.started" ]] && ((tries++ < 1000)); do sleep 0.005; done
  sleep "0.0$(printf '%02d' $((RANDOM % 41)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  if ! out="$("$program" check "$dir")"; then
    echo "kill_test: kill $i of $kills: $out" >&2
    exit 1
  fi
done
echo "kill_test: $kills kills, every file and every group whole (${out#save_loop: })"
