#!/usr/bin/env bash
# Cross-builds libjpeg-turbo from Debian's source package with the project's
# mingw toolchain into .deps/libjpeg (built once, then reused): the static
# library the player links, and libjpeg-turbo's own cjpeg program built from
# the same configured tree, which the benchmarks compare the player against.
# --check: exit 0 when the cached build is there.
set -euo pipefail
source "$(dirname "$0")/env.sh"
prefix="$ZZ_DEPS/libjpeg"
stamp="$prefix/.built"
cjpeg="$prefix/bin/cjpeg.exe"
# An older build made only the library; it counts as missing.
built() { [ -f "$stamp" ] && [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$cjpeg" ]; }
[ "${1:-}" = "--check" ] && { built; exit; }
built && exit 0

work="$ZZ_DEPS/src"
rm -rf "$work" && mkdir -p "$work"
( cd "$work" && apt-get source --download-only libjpeg-turbo >/dev/null && dpkg-source -x --skip-patches libjpeg-turbo_*.dsc src >/dev/null )
src="$work/src"
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ZZ_ROOT/cmake/toolchain-mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
  -DWITH_JPEG8=OFF -DCMAKE_EXE_LINKER_FLAGS=-static -Wno-dev >/dev/null
cmake --build "$work/build" --target jpeg-static cjpeg-static >/dev/null
# Installed by hand: only these files are used, and a full install wants the
# tools we did not build. install -C leaves identical files untouched, so a
# rebuild does not make every user of the headers and library recompile.
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/bin"
install -C -m 644 "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$work/build/jconfig.h" "$prefix/include/"
install -C -m 644 "$work/build/libjpeg.a" "$prefix/lib/"
install -C -m 755 "$work/build/cjpeg-static.exe" "$cjpeg"
rm -rf "$work"
touch "$stamp"
echo "libjpeg-turbo and cjpeg built into $prefix"
