#!/usr/bin/env bash
# Sets up, builds the game (its binary only) and runs it. Any arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
tools/build.sh build --target match3 >/dev/null
exec build/match3 "$@"
