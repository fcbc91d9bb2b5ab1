#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz and runs each for the
# given number of seconds, seeded with the shipped data files.
# Usage: tools/fuzz.sh [SECONDS]. Exits non-zero on a crash or a sanitizer report;
# the failing input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(( $(nproc) < 4 ? $(nproc) : 4 ))"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds-stage" "$work/seeds-value" "$work/whole-stage" build-fuzz/artifacts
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
# Hostile shapes: nesting far past any record's depth, an object of thousands of members,
# texts just over the size limits (1 MB a record, 64 KB a stored value).
cp fuzz/seeds/stage/* "$work/seeds-stage/"
cp fuzz/seeds/value/* "$work/seeds-value/"
deep() { printf '%s' "$1"; head -c "$2" /dev/zero | tr '\0' "$3"; }
deep '{*"focus": ' 200000 '[' >"$work/whole-stage/deep-focus"
deep '{"BestScore": ' 200000 '{' >"$work/whole-stage/deep-record"
{ printf '{'; for i in $(seq 1 3000); do printf '"k%d": 1,' "$i"; done; printf '"k": 1}'; } >"$work/whole-stage/wide-object"
{ head -c 1048577 /dev/zero | tr '\0' ' '; } >"$work/whole-stage/oversized"
cp "$work"/whole-stage/* "$work/seeds-stage/"
{ printf '\x01'; deep '[' 65537 '['; } >"$work/seeds-value/oversized-value"
{ printf '\x00'; head -c 90000 /dev/zero | tr '\0' 'A'; } >"$work/seeds-value/oversized-stored"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
# run TARGET MAX_LEN [FLAGS...] DIR...: a failure's log tail is shown and fails the script.
run() {
  local target="$1" max_len="$2"
  shift 2
  if ! "build-fuzz/$target" -timeout=20 -rss_limit_mb=2048 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" "$@" 2>"$work/$target.log"; then
    tail -n 60 "$work/$target.log"
    echo "fuzz: $target failed; input kept in build-fuzz/artifacts/" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/$target.log" | tail -n 2 || true
  fi
}
fuzz() {
  local target="$1" seeds="$2" max_len="$3"
  mkdir -p "$work/corpus-$target"
  echo "== fuzz $target for ${seconds}s"
  run "$target" "$max_len" -max_total_time="$seconds" "$work/corpus-$target" "$seeds"
}
# The hostile stage seeds reach the readers whole once. The fuzzing itself keeps to 128 KB
# inputs (16 times the longest shipped stage): longer ones cost more a run and reach no
# path of their own but the size check, which the whole seeds take.
echo "== StageFileFuzz on the whole hostile seeds"
run StageFileFuzz 1100000 -runs=0 "$work/whole-stage"
fuzz StageFileFuzz "$work/seeds-stage" 131072
fuzz SecurePrefsValueFuzz "$work/seeds-value" 100000
exit "$status"
