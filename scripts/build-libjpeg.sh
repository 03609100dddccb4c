#!/usr/bin/env bash
# Cross-builds libjpeg-turbo from Debian's source package with the project's
# mingw toolchain into .deps/libjpeg (built once, then reused).
# --check: exit 0 when the cached build is there.
set -euo pipefail
source "$(dirname "$0")/env.sh"
prefix="$ZZ_DEPS/libjpeg"
stamp="$prefix/.built"
[ "${1:-}" = "--check" ] && { [ -f "$stamp" ]; exit; }
[ -f "$stamp" ] && exit 0

work="$ZZ_DEPS/src"
rm -rf "$work" && mkdir -p "$work"
( cd "$work" && apt-get source --download-only libjpeg-turbo >/dev/null && dpkg-source -x --skip-patches libjpeg-turbo_*.dsc src >/dev/null )
src="$work/src"
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ZZ_ROOT/cmake/toolchain-mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
  -DWITH_JPEG8=OFF >/dev/null
cmake --build "$work/build" --target jpeg-static >/dev/null
cmake --install "$work/build" >/dev/null 2>&1 || true
# Only the library and its headers are used; install them by hand when the
# full install wants the tools we did not build.
mkdir -p "$prefix/include" "$prefix/lib"
cp "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$prefix/include/"
cp "$work/build/jconfig.h" "$prefix/include/"
cp "$work/build/libjpeg.a" "$prefix/lib/"
rm -rf "$work"
touch "$stamp"
echo "libjpeg-turbo built into $prefix"
