#!/usr/bin/env bash
# The player must run on a bare Windows: every DLL it imports is one of the
# system's own. Lists the imports with objdump and fails on any other DLL.
# The shipped exe carries no debug information, only a link to its symbols
# file beside it.
# Usage: check-imports.sh TRIPLET EXE
set -euo pipefail
triplet=$1
exe=$2
system_dlls=' advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll kernel32.dll msimg32.dll msvcrt.dll '
system_dlls+='ole32.dll oleaut32.dll quartz.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll '
imports=$("$triplet-objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "no imports found in $exe"; exit 1; }
status=0
for dll in $imports; do
  case "$system_dlls" in
    *" $dll "*) echo "ok: $dll" ;;
    *) echo "not a system DLL: $dll"; status=1 ;;
  esac
done
sections=$("$triplet-objdump" -h "$exe")
if grep -q '\.debug_' <<<"$sections"; then echo "debug information left in $exe"; status=1; fi
if grep -q '\.gnu_debuglink' <<<"$sections" && [ -f "$exe.debug" ]; then
  echo "ok: symbols in $(basename "$exe").debug"
else
  echo "no debug link to $exe.debug"; status=1
fi
exit $status
