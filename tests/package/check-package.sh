#!/usr/bin/env bash
# Checks the portable package of one architecture as a user gets it:
#   check-package.sh ARCH BUILT_EXE [PACKAGE_TEST]
# Unpacks dist/Ziduzuz-<version>-<arch>.zip into a fresh folder, checks what it
# holds (the exe as built, README, licence, every notice the exe needs; its
# debug information beside the zip, not inside), and, given the package test,
# starts the unpacked exe under Wine and looks for its main window.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
zz_use_arch "$1"
built=$2
suite=${3:-}
fail() { echo "package check: $*" >&2; exit 1; }

version=$(sed -n 's/^project(Ziduzuz VERSION \([0-9.]*\).*/\1/p' "$ZZ_ROOT/CMakeLists.txt")
name="Ziduzuz-$version-$ZZ_ARCH"
zip="$ZZ_ROOT/dist/$name.zip"
[ -f "$zip" ] || fail "$zip is missing (make dist)"
[ -f "$ZZ_ROOT/dist/$name.debug.zip" ] || fail "the debug archive $name.debug.zip is missing beside the package"

base=$(mktemp -d /tmp/zz-package.XXXXXX)
trap 'rm -rf "$base"' EXIT
python3 -m zipfile -e "$zip" "$base"
python3 -m zipfile -e "$ZZ_ROOT/dist/$name.debug.zip" "$base/debug"
folder="$base/$name"

expected="LICENSE README.md Ziduzuz.exe notices/libjpeg-turbo.txt notices/zlib.txt"
# FFmpeg and dav1d travel with the exe when it carries them.
if zz_exe_links "$ZZ_ARCH" libavformat; then
  expected+=" notices/FFmpeg-build-configuration.txt notices/FFmpeg.txt notices/dav1d.txt"
fi
actual=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
expected=$(tr ' ' '\n' <<<"$expected" | LC_ALL=C sort | tr '\n' ' ')
[ "$actual" = "$expected" ] || fail "the package holds [$actual], expected [$expected]"
[ "$(ls "$base" | LC_ALL=C sort | tr '\n' ' ')" = "$name debug " ] || fail "the package has more than its one folder"
cmp -s "$built" "$folder/Ziduzuz.exe" || fail "the packaged exe is not the one built"
cmp -s "$built.debug" "$base/debug/$name/Ziduzuz.exe.debug" || fail "the debug archive does not hold the exe's debug file"
grep -q 'MIT License' "$folder/LICENSE" || fail "LICENSE is not the project's MIT licence"
echo "package check: $name holds $expected"

[ -n "$suite" ] || exit 0
export ZZ_PACKAGE_FOLDER="Z:${folder//\//\\}"
"$ZZ_ROOT/scripts/wine-run.sh" "$ZZ_ARCH" "$suite" --gtest_brief=1
