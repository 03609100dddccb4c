#!/usr/bin/env bash
# Writes the portable packages of the built exes:
#   dist.sh [x64] [x86]        (both when none is named)
# dist/Ziduzuz-<version>-<arch>.zip holds the exe (debug information taken
# out), the README, the project's licence and the notices of every library
# the exe links; dist/Ziduzuz-<version>-<arch>.debug.zip beside it holds that
# exe's debug information, which debuggers find by the link the exe keeps.
set -euo pipefail
source "$(dirname "$0")/env.sh"
cd "$ZZ_ROOT"

fail() { echo "dist: $*" >&2; exit 1; }

version=$(sed -n 's/^project(Ziduzuz VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"

triplet_of() { case $1 in x64) echo x86_64-w64-mingw32 ;; x86) echo i686-w64-mingw32 ;; *) fail "unknown architecture $1" ;; esac; }

# Zips a folder's contents with fixed times, so the same build gives the same
# bytes.
zip_folder() {
  python3 - "$1" "$2" <<'PY'
import os, sys, zipfile
src, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            info = zipfile.ZipInfo(os.path.relpath(path, os.path.dirname(src)), (2026, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read())
os.replace(out + ".part", out)
PY
}

package() {
  local arch=$1 triplet exe name work stage debug
  triplet=$(triplet_of "$arch")
  exe="$ZZ_BUILD_ROOT/$arch/Ziduzuz.exe"
  [ -f "$exe" ] || fail "$exe is not built (make build-$arch)"
  name="Ziduzuz-$version-$arch"
  work=$(mktemp -d)
  stage="$work/$name"
  debug="$work/debug/$name"
  mkdir -p "$stage/notices" "$debug"
  # The build already split the debug information off and linked it by name.
  [ -f "$exe.debug" ] || fail "$exe.debug is missing"
  "$triplet-objdump" -h "$exe" | grep -q '\.gnu_debuglink' || fail "$exe has no link to its debug file"
  cp "$exe" "$stage/Ziduzuz.exe"
  cp "$exe.debug" "$debug/Ziduzuz.exe.debug"
  cp README.md LICENSE "$stage/"
  cp notices/zlib.txt notices/libjpeg-turbo.txt "$stage/notices/"
  if zz_exe_links "$arch" libavformat; then
    cp notices/FFmpeg.txt notices/dav1d.txt "$stage/notices/"
    cp "$("$ZZ_ROOT/scripts/build-ffmpeg.sh" "$arch" --prefix ffmpeg)/BUILD-CONFIGURATION.txt" \
      "$stage/notices/FFmpeg-build-configuration.txt"
  fi
  mkdir -p dist
  zip_folder "$stage" "dist/$name.zip"
  zip_folder "$debug" "dist/$name.debug.zip"
  rm -rf "$work"
  echo "dist: dist/$name.zip ($(stat -c %s "dist/$name.zip") bytes), dist/$name.debug.zip"
}

archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(x64 x86)
for arch in "${archs[@]}"; do package "$arch"; done
