#!/usr/bin/env bash
# Packs every readable stage record tools/stages/N.json into the shipped stage file
# resources/Data/Stage/N.txt. Usage: tools/stages/pack.sh [path/to/match3]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/match3}"
for src in tools/stages/[0-9]*.json; do
  n="$(basename "$src" .json)"
  "$bin" stage pack "$src" -o "resources/Data/Stage/$n.txt"
done
