#!/usr/bin/env bash
# Sets up, builds and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
jobs=$(nproc)

echo "== build"
tools/build.sh build -DMATCH3_SANITIZE=OFF -DMATCH3_BENCH=ON
passed=0
failed=0
# Runs one ctest pass and adds its counts to the closing summary.
run_ctest() {
  local log
  log=$(mktemp)
  set +e
  "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  rm -f "$log"
  if [ -n "$line" ]; then
    local total bad
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  if [ "$rc" -ne 0 ]; then
    echo "tests: $passed passed, $((failed > 0 ? failed : 1)) failed"
    exit "$rc"
  fi
}

echo "== tests"
run_ctest ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== build (address and undefined-behaviour sanitizers)"
tools/build.sh build-asan -DMATCH3_SANITIZE=ON -DMATCH3_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
echo "== tests (sanitizers)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_ctest ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
unset ASAN_OPTIONS UBSAN_OPTIONS

if command -v clang++ >/dev/null && [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzzers"
  tools/fuzz.sh "${FUZZ_SECONDS:-30}"
fi

echo "tests: $passed passed, $failed failed"
