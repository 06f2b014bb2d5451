#!/usr/bin/env bash
# Start to first frame: the whole process of `garden --scene Play --frames 1` (load, content, the game scene,
# its first frame, the quit) timed from outside, headless and in the window (Xvfb, Mesa's software OpenGL with
# LP_NUM_THREADS threads, 2 unless set), each run with a fresh data directory, the two kinds alternating. The
# window's display is started once before the runs, so its start is not counted. Prints the median, lowest and
# highest of each.
#   bench/start_time.sh [RUNS (21)]      GARDEN=path/to/garden to choose the build
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-21}"
garden="${GARDEN:-build/default/app/garden/garden}"
[ -x "$garden" ] || { echo "start_time: build $garden first (cmake --build --preset default)" >&2; exit 2; }
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
exec xvfb-run -a -s "-screen 0 1280x720x24" python3 - "$garden" "$runs" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
garden, runs = sys.argv[1], int(sys.argv[2])
kinds = {"headless": ["--headless"], "window": ["--size", "1280x720"]}
times = {k: [] for k in kinds}
for _ in range(runs):
    for kind, extra in kinds.items():
        with tempfile.TemporaryDirectory() as data:
            start = time.perf_counter()
            done = subprocess.run([garden, *extra, "--scene", "Play", "--frames", "1", "--data-dir", data],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            elapsed = (time.perf_counter() - start) * 1000
        if done.returncode != 0:
            sys.exit(f"start_time: a {kind} run exited with {done.returncode}")
        times[kind].append(elapsed)
for kind, t in times.items():
    print(f"{kind}: median {statistics.median(t):.1f} ms, lowest {min(t):.1f}, highest {max(t):.1f} ({runs} runs)")
PY
