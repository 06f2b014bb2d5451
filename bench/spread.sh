#!/usr/bin/env bash
# The spread of one benchmark across processes. Each process has its own address-space layout and heap, so a
# figure that depends on where things landed in memory differs from one process to the next while the
# repetitions inside one process agree. Runs the benchmark in N fresh processes, one after the other, and
# prints each process's median (wall time) and its counters, then the lowest, the median and the highest of
# the medians and highest / lowest. A benchmark that runs once (BM_TenTimesWorldMemory) gives its one run.
#
#   bash bench/spread.sh [PROCESSES] [FILTER] [PROGRAM]
#   defaults: 7, 'BM_PlaySceneWithGrowingPlants/8400$', build/default/bench/bench_game_frame
set -euo pipefail
n=${1:-7}
filter=${2:-'BM_PlaySceneWithGrowingPlants/8400$'}
program=${3:-build/default/bench/bench_game_frame}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$n"); do
  "$program" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$i.json" --benchmark_out_format=json >/dev/null 2>&1
done
python3 - "$out" "$n" <<'PY'
import json, statistics, sys
folder, n = sys.argv[1], int(sys.argv[2])
runs = {}
for i in range(1, n + 1):
    for b in json.load(open(f"{folder}/{i}.json"))["benchmarks"]:
        # The median of the repetitions; a benchmark that runs once has only its one run.
        if b.get("aggregate_name", "median" if b.get("repetitions", 1) == 1 else "") != "median":
            continue
        skip = {"name", "run_name", "run_type", "aggregate_name", "aggregate_unit", "family_index",
                "per_family_instance_index", "repetitions", "threads", "iterations", "real_time", "cpu_time",
                "time_unit", "repetition_index"}
        counters = {k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))}
        runs.setdefault(b["run_name"], []).append((b["real_time"], b["time_unit"], counters))
for name, medians in runs.items():
    print(name)
    for i, (t, unit, counters) in enumerate(medians, 1):
        extra = "".join(f"  {k}={v:.2f}" for k, v in sorted(counters.items()))
        print(f"  process {i}: {t:.1f} {unit}{extra}")
    times = sorted(t for t, _, _ in medians)
    unit = medians[0][1]
    print(f"  lowest {times[0]:.1f} {unit}, median {statistics.median(times):.1f} {unit}, "
          f"highest {times[-1]:.1f} {unit}, highest / lowest {times[-1] / times[0]:.2f}")
    for key in sorted(medians[0][2]):
        values = sorted(c[key] for _, _, c in medians if key in c)
        print(f"  {key}: lowest {values[0]:.2f}, median {statistics.median(values):.2f}, highest {values[-1]:.2f}")
PY
