#!/usr/bin/env bash
# Runs a Windows program of one architecture under Wine for ctest:
#   wine-run.sh x86|x64 PROGRAM [ARGS...]
# Wine's helper processes (its services, the desktop process) outlive the
# program and keep whatever output they inherited open; they get a file here,
# never ctest's pipe, so ctest does not wait on them once the program has
# ended.
source "$(dirname "$0")/env.sh"
zz_use_arch "$1"
shift
out=$(mktemp)
wine "$@" >"$out" 2>&1 </dev/null
rc=$?
grep -v -E '^[0-9a-f]{4}:(fixme|err):' "$out"
rm -f "$out"
exit $rc
