#!/usr/bin/env bash
# Every test: the GoogleTest suites and the end-to-end runs of Ziduzuz.exe
# under Wine (through ctest, on a private Xvfb display when there is none)
# against the x64 build, then against the x86 build where this machine runs
# 32-bit code; then the native sanitizer tests of the portable painters and
# the native fuzzers for a few seconds each.
set -euo pipefail
source "$(dirname "$0")/env.sh"
cd "$ZZ_ROOT"
status=0
archs=(x64)
if [ "$ZZ_X86_RUNS" = 1 ]; then
  archs+=(x86)
else
  echo "tests: x86 suites skipped: this machine cannot execute 32-bit programs ($("$ZZ_ROOT/scripts/can-run-x86.sh" --why)); the x86 exe was built, not run"
  # What the x86 exe imports and carries, and what its package holds, is read
  # on the host, no Wine needed.
  ctest --test-dir "$ZZ_BUILD_ROOT/x86" -R '^(exe_imports|dist_package_contents)$' --output-on-failure || status=1
fi
for arch in "${archs[@]}"; do
  echo "tests: $arch suites"
  ZZ_ARCH=$arch "$ZZ_ROOT/scripts/with-display.sh" bash -c '
    # One Wine server for the whole run, its services started up front.
    wineserver -p >/dev/null 2>&1 || true
    wine wineboot >/dev/null 2>&1 </dev/null || true
    ctest --test-dir "$ZZ_BUILD" --output-on-failure --timeout 600
  ' || status=1
done
# The committed internal skin must be exactly what its generator makes now.
"$ZZ_ROOT/build-host/skingen/skingen" --check "$ZZ_ROOT/resources/skin/Tideglaze.kvz" || status=1
"$ZZ_ROOT/scripts/run-native-tests.sh" || status=1
"$ZZ_ROOT/scripts/run-fuzzers.sh" "${FUZZ_SECONDS:-10}" || status=1
exit $status
