#!/usr/bin/env bash
# Runs each native fuzzer on its seed corpus for the given number of seconds.
set -euo pipefail
source "$(dirname "$0")/env.sh"
seconds=${1:-10}
host="$ZZ_ROOT/build-host"
shopt -s nullglob
fuzzers=("$host"/fuzz/fuzz_*)
[ ${#fuzzers[@]} -gt 0 ] || { echo "fuzz: no fuzzers built"; exit 0; }
failed=0
for f in "${fuzzers[@]}"; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  seeds="$ZZ_ROOT/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/ 2>/dev/null || true
  if "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    echo "fuzz: $name ok (${seconds}s)"
  else
    echo "fuzz: $name FAILED"; tail -40 "$work.log"; failed=1
  fi
  rm -rf "$work" "$work.log"
done
exit $failed
