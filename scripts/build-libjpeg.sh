#!/usr/bin/env bash
# Cross-builds libjpeg-turbo from Debian's source package with the project's
# mingw toolchain of one architecture into .deps/ARCH/libjpeg (built once,
# then reused): the static library the player links, and libjpeg-turbo's own
# cjpeg program built from the same configured tree, which the benchmarks
# compare the player against.
# Usage: build-libjpeg.sh x86|x64 [--check]   (--check: exit 0 when built)
set -euo pipefail
source "$(dirname "$0")/env.sh"
arch=${1:?architecture: x86 or x64}
case "$arch" in
  x86) toolchain=toolchain-mingw-i686.cmake ;;
  x64) toolchain=toolchain-mingw-x86_64.cmake ;;
  *) echo "build-libjpeg.sh: unknown architecture '$arch'" >&2; exit 2 ;;
esac
prefix="$ZZ_DEPS/$arch/libjpeg"
stamp="$prefix/.built"
cjpeg="$prefix/bin/cjpeg.exe"
built() { [ -f "$stamp" ] && [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$cjpeg" ]; }
[ "${2:-}" = "--check" ] && { built; exit; }
built && exit 0

fail() { echo "setup: could not build libjpeg-turbo for $arch: $1" >&2; exit 1; }
work="$ZZ_DEPS/src-$arch"
rm -rf "$work" && mkdir -p "$work"
( cd "$work" && apt-get source --download-only libjpeg-turbo >/dev/null 2>&1 ) ||
  fail "apt-get source libjpeg-turbo found no source package (are deb-src lines enabled?)"
( cd "$work" && dpkg-source -x --skip-patches libjpeg-turbo_*.dsc src >/dev/null ) || fail "unpacking its source failed"
src="$work/src"
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$ZZ_ROOT/cmake/$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
  -DWITH_JPEG8=OFF -DCMAKE_EXE_LINKER_FLAGS=-static -Wno-dev >/dev/null || fail "configuring it failed"
cmake --build "$work/build" --target jpeg-static cjpeg-static >/dev/null || fail "compiling it failed"
# Installed by hand: only these files are used, and a full install wants the
# tools we did not build. install -C leaves identical files untouched, so a
# rebuild does not make every user of the headers and library recompile.
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/bin"
install -C -m 644 "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h "$work/build/jconfig.h" "$prefix/include/"
install -C -m 644 "$work/build/libjpeg.a" "$prefix/lib/"
install -C -m 755 "$work/build/cjpeg-static.exe" "$cjpeg"
rm -rf "$work"
touch "$stamp"
echo "setup: libjpeg-turbo and cjpeg built for $arch into $prefix"
