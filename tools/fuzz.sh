#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz and runs each for the
# given number of seconds, seeded with the shipped data files.
# Usage: tools/fuzz.sh [SECONDS]. Exits non-zero on a crash or a sanitizer report;
# the failing input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds-stage" "$work/seeds-value" build-fuzz/artifacts
find resources/Data -type f -name '*.txt' -exec cp {} "$work/seeds-stage/" \;
# Value seeds: a leading 0 byte reads the rest as a stored text, 1 as a value text.
printf '\x015' >"$work/seeds-value/int"
printf '\x01True' >"$work/seeds-value/bool"
printf '\x01-9000000000000000000' >"$work/seeds-value/long"
printf '\x010.25' >"$work/seeds-value/float"
printf '\x00QUJDRA==' >"$work/seeds-value/base64"
for f in "$work"/seeds-stage/*; do
  { printf '\x01'; head -c 512 "$f"; } >"$work/seeds-value/text-$(basename "$f")"
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
run() {
  local target="$1" seeds="$2"
  mkdir -p "$work/corpus-$target"
  echo "== fuzz $target for ${seconds}s"
  if ! "build-fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
      "$work/corpus-$target" "$seeds" 2>"$work/$target.log"; then
    tail -n 60 "$work/$target.log"
    echo "fuzz: $target failed; input kept in build-fuzz/artifacts/" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/$target.log" | tail -n 2 || true
  fi
}
run StageFileFuzz "$work/seeds-stage"
run SecurePrefsValueFuzz "$work/seeds-value"
exit "$status"
