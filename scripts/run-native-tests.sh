#!/usr/bin/env bash
# Runs the native sanitizer tests of build-host (make host) in their own
# directory, where the internal skin they read lies.
set -euo pipefail
source "$(dirname "$0")/env.sh"
dir="$ZZ_ROOT/build-host/tests-native"
if [ ! -x "$dir/native_tests" ]; then
  echo "native tests: not built (make host)"
  exit 1
fi
cd "$dir"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  ./native_tests --gtest_brief=1
