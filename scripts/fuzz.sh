#!/usr/bin/env bash
# Builds the save-file reader's fuzz target with clang and gives it a short, repeatable run
# (a fixed seed and number of inputs). Pass libFuzzer options to change that, e.g. -max_total_time=600.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_nrbf_reader
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(-seed=1 -runs=200000)
build/fuzz/fuzz/fuzz_nrbf_reader "$corpus" fuzz/corpus "${args[@]}" 2>&1 | tail -n 2
echo "fuzz: the save-file reader took every input without a fault"
