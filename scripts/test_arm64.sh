#!/usr/bin/env bash
# The game core (engine, game, headless programs, tests; no window, no benchmarks) cross-built for 64-bit
# ARM Linux with Debian's cross toolchain (preset "arm64"), and every test of it run under the user-mode
# emulator. When the cross packages cannot be had it says so and stops with success; a failed build or
# test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
bash scripts/setup.sh --arm64 || status=$?
if [ "$status" -eq 3 ]; then
  echo "arm64: skipped: the cross toolchain or the arm64 libraries cannot be installed here"
  exit 0
fi
[ "$status" -eq 0 ] || exit "$status"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64
