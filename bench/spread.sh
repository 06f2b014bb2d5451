#!/usr/bin/env bash
# The spread of one benchmark across processes. Each process has its own address-space layout and heap, so a
# figure that depends on where things landed in memory differs from one process to the next while the
# repetitions inside one process agree. Runs the benchmark in N fresh processes, one after the other, and
# prints each process's median (wall time) and counters, then the lowest, the median and the highest of the
# medians and highest / lowest.
#
#   bash bench/spread.sh [PROCESSES] [FILTER] [PROGRAM]
#   defaults: 7, 'BM_PlaySceneWithGrowingPlants/8400$', build/default/bench/bench_game_frame
set -euo pipefail
n=${1:-7}
filter=${2:-'BM_PlaySceneWithGrowingPlants/8400$'}
program=${3:-build/default/bench/bench_game_frame}
for _ in $(seq "$n"); do
  "$program" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null
done | python3 -c '
import json, statistics, sys
decoder, text, at, medians = json.JSONDecoder(), sys.stdin.read(), 0, {}
while True:
    while at < len(text) and text[at].isspace():
        at += 1
    if at >= len(text):
        break
    run, at = decoder.raw_decode(text, at)
    for b in run["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        counters = {k: v for k, v in b.items() if k.endswith(("_MB", "_KB", "_per_plant")) or "MB" in k}
        medians.setdefault(b["run_name"], []).append((b["real_time"], b["time_unit"], counters))
for name, runs in medians.items():
    print(name)
    for i, (t, unit, counters) in enumerate(runs, 1):
        extra = "".join(f"  {k}={v:.1f}" for k, v in sorted(counters.items()))
        print(f"  process {i}: {t:.1f} {unit}{extra}")
    times = sorted(t for t, _, _ in runs)
    unit = runs[0][1]
    print(f"  lowest {times[0]:.1f} {unit}, median {statistics.median(times):.1f} {unit}, highest {times[-1]:.1f} {unit},"
          f" highest / lowest {times[-1] / times[0]:.2f}")
'
