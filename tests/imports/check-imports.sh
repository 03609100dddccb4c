#!/usr/bin/env bash
# The player must run on a bare Windows, from Windows 7 on: every DLL it
# imports is one of the system's own, and every function it imports by name
# is on the reviewed list ALLOWED (lines "dll function", '#' starts a
# comment). Windows stops a program before its first line when a statically
# imported function is missing, so a function newer than Windows 7 is looked
# up at run time instead, and a new import fails here until it has been
# checked and added to the list. Lists the imports with objdump.
# The shipped exe carries no debug information, only a link to its symbols
# file beside it.
# Usage: check-imports.sh TRIPLET EXE ALLOWED
set -euo pipefail
export LC_ALL=C
triplet=$1
exe=$2
allowed=$3
system_dlls=' advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll kernel32.dll msimg32.dll msvcrt.dll '
system_dlls+='ole32.dll oleaut32.dll quartz.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll '
table=$("$triplet-objdump" -p "$exe")
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$table" | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "no imports found in $exe"; exit 1; }
status=0
for dll in $imports; do
  case "$system_dlls" in
    *" $dll "*) echo "ok: $dll" ;;
    *) echo "not a system DLL: $dll"; status=1 ;;
  esac
done
# One "dll function" line per import; an import by ordinal alone reads "dll #ordinal".
functions=$(awk '/^\tDLL Name: /{dll=tolower($3); next}
                 /^[^\t]/{dll=""}
                 dll!="" && /^\t[0-9a-f]+\t/ {print dll, ($3=="<none>" ? "#" $2 : $3)}' <<<"$table" | sort -u)
[ -n "$functions" ] || { echo "no imported functions found in $exe"; exit 1; }
listed=$(sed 's/#.*//; s/\s\+/ /g; s/^ //; s/ $//' "$allowed" | grep -v '^$' | awk '{print tolower($1), $2}' | sort -u)
unlisted=$(comm -23 <(echo "$functions") <(echo "$listed"))
if [ -n "$unlisted" ]; then
  while read -r line; do echo "not in the allowed list: $line"; done <<<"$unlisted"
  status=1
else
  echo "ok: all $(wc -l <<<"$functions") imported functions are on $(basename "$allowed")"
fi
sections=$("$triplet-objdump" -h "$exe")
if grep -q '\.debug_' <<<"$sections"; then echo "debug information left in $exe"; status=1; fi
if grep -q '\.gnu_debuglink' <<<"$sections" && [ -f "$exe.debug" ]; then
  echo "ok: symbols in $(basename "$exe").debug"
else
  echo "no debug link to $exe.debug"; status=1
fi
exit $status
