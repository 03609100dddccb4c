#!/usr/bin/env bash
# Runs every benchmark exe of the build under Wine and prints its figures.
set -euo pipefail
source "$(dirname "$0")/env.sh"
wineserver -p >/dev/null 2>&1 || true
shopt -s nullglob
for exe in "$ZZ_BUILD"/bench/bench_*.exe; do
  echo "== $(basename "$exe" .exe)"
  (cd "$ZZ_BUILD/bench" && wine "$exe") || echo "$(basename "$exe") failed"
done
