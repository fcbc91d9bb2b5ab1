#!/usr/bin/env bash
# build.sh DIR [--target NAME]... [cmake options...]
# Configures DIR with the options given, every time (an option left in DIR's cache by an
# earlier run shows in the configure, never silently skips a target), then builds every
# target, or only those named with --target.
set -euo pipefail
dir=$1; shift
targets=()
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) options+=("$1"); shift ;;
  esac
done
cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" "${targets[@]}" -- -j"$(nproc)"
