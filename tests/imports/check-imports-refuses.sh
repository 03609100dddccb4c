#!/usr/bin/env bash
# The import check must refuse an import nobody reviewed: run it with the
# allowed list less one function the exe really imports (its first
# kernel32.dll entry on the list), and expect a failure naming exactly that
# function.
# Usage: check-imports-refuses.sh TRIPLET EXE ALLOWED
set -euo pipefail
export LC_ALL=C
triplet=$1
exe=$2
allowed=$3
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
victim=$("$triplet-objdump" -p "$exe" | awk '/^\tDLL Name: /{dll=tolower($3); next} /^[^\t]/{dll=""}
  dll=="kernel32.dll" && /^\t[0-9a-f]+\t/ && !found {print $3; found=1}')
[ -n "$victim" ] || { echo "no kernel32.dll import found in $exe"; exit 1; }
grep -v -i -E "^\s*kernel32\.dll\s+$victim\s*(#.*)?$" "$allowed" >"$scratch/allowed.txt"
if cmp -s "$allowed" "$scratch/allowed.txt"; then echo "kernel32.dll $victim is not on $allowed"; exit 1; fi
if output=$(bash "$here/check-imports.sh" "$triplet" "$exe" "$scratch/allowed.txt"); then
  echo "the check passed an exe importing kernel32.dll $victim, which its list lacks"
  exit 1
fi
unlisted=$(grep '^not in the allowed list: ' <<<"$output" || true)
if [ "$unlisted" != "not in the allowed list: kernel32.dll $victim" ]; then
  echo "the check failed, but not for kernel32.dll $victim alone:"
  echo "$output"
  exit 1
fi
echo "ok: refused kernel32.dll $victim, which its list lacked"
