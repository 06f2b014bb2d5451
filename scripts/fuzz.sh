#!/usr/bin/env bash
# Builds the save-file fuzz targets with clang and gives each a short, repeatable run (a fixed seed and
# number of inputs): the binary reader, seeded with the golden save files, garden-save's JSON reading,
# seeded with their JSON, and the game's own loading of the inventory and a garden at start, through to the
# scene, seeded with the save files. Pass libFuzzer options to change that, e.g. -max_total_time=600.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_nrbf_reader fuzz_save_json fuzz_save_load
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A JSON input costs about three binary ones, a load into a scene several hundred: the three runs take about as
# long as each other.
binary_args=("$@")
json_args=("$@")
load_args=("$@")
[ ${#binary_args[@]} -gt 0 ] || binary_args=(-seed=1 -runs=150000)
[ ${#json_args[@]} -gt 0 ] || json_args=(-seed=1 -runs=50000)
[ ${#load_args[@]} -gt 0 ] || load_args=(-seed=1 -runs=1000)
mkdir -p "$work/nrbf" "$work/json" "$work/load"
build/fuzz/fuzz/fuzz_nrbf_reader "$work/nrbf" fuzz/corpus "${binary_args[@]}" 2>&1 | tail -n 2
echo "fuzz: the save-file reader took every input without a fault"
build/fuzz/fuzz/fuzz_save_json "$work/json" tests/support/data/nrbf "${json_args[@]}" 2>&1 | tail -n 2
echo "fuzz: garden-save's JSON reading took every input without a fault"
build/fuzz/fuzz/fuzz_save_load "$work/load" fuzz/corpus "${load_args[@]}" 2>&1 | tail -n 2
echo "fuzz: the game loaded every input as its saves without a fault"
