#!/usr/bin/env bash
# Sets up, builds and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
jobs=$(nproc)

echo "== build"
tools/build.sh build
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== build (address and undefined-behaviour sanitizers)"
tools/build.sh build-asan -DMATCH3_SANITIZE=ON -DMATCH3_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
echo "== tests (sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

if command -v clang++ >/dev/null && [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzzers"
  tools/fuzz.sh "${FUZZ_SECONDS:-30}"
fi
