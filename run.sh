#!/usr/bin/env bash
# Sets up, builds and runs the game. Any arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh build -DMATCH3_BENCH=OFF >/dev/null
exec build/match3 "$@"
