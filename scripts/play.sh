#!/usr/bin/env bash
# Sets everything up, builds and starts the game; extra arguments go to `garden`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/app/garden/garden "$@"
