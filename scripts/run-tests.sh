#!/usr/bin/env bash
# Every test: the GoogleTest suites and the end-to-end runs of Ziduzuz.exe
# under Wine (through ctest, on a private Xvfb display when there is none),
# then the native fuzzers for a few seconds each.
set -euo pipefail
source "$(dirname "$0")/env.sh"
cd "$ZZ_ROOT"
status=0
"$ZZ_ROOT/scripts/with-display.sh" bash -c '
  # One Wine server for the whole run, its services started up front.
  wineserver -p >/dev/null 2>&1 || true
  wine wineboot >/dev/null 2>&1 </dev/null || true
  ctest --test-dir "$ZZ_BUILD" --output-on-failure --timeout 600
' || status=1
# The committed internal skin must be exactly what its generator makes now.
"$ZZ_ROOT/build-host/skingen/skingen" --check "$ZZ_ROOT/resources/skin/Tideglaze.kvz" || status=1
"$ZZ_ROOT/scripts/run-fuzzers.sh" "${FUZZ_SECONDS:-10}" || status=1
exit $status
