#!/usr/bin/env bash
# Cross-builds dav1d and FFmpeg from Debian's source packages with the mingw
# toolchain of one architecture, as static libraries, into a cache outside the
# clone: $ZZ_DEP_CACHE/ARCH/NAME-VERSION-KEY. KEY hashes the source version,
# the compiler, the configure line and the build steps, so a fresh clone on a
# machine that built them once reuses them, and a changed configure line or a
# new Debian revision builds beside the old ones.
# Each install holds BUILD-CONFIGURATION.txt with the exact configure line,
# for the licence notice and for anyone relinking the player with their own
# build of these libraries.
# Usage: build-ffmpeg.sh x86|x64 [--check | --prefix dav1d|ffmpeg]
#   --check   exit 0 when both are built
#   --prefix  print where that library is (or would be) installed
set -euo pipefail
source "$(dirname "$0")/env.sh"
arch=${1:?architecture: x86 or x64}
case "$arch" in
  x86) triplet=i686-w64-mingw32 cpu_family=x86 cpu=i686 ffarch=x86 ;;
  x64) triplet=x86_64-w64-mingw32 cpu_family=x86_64 cpu=x86_64 ffarch=x86_64 ;;
  *) echo "build-ffmpeg.sh: unknown architecture '$arch'" >&2; exit 2 ;;
esac
cache="${ZZ_DEP_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ziduzuz-deps}/$arch"
jobs=${ZZ_DEP_JOBS:-2}
fail() { echo "setup: could not build $1 for $arch: $2" >&2; exit 1; }

# The version apt-get source fetches: the newest source of that name.
source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}
# Without the epoch: a colon in the install path breaks make and pkg-config.
dir_version() { local v=${1:-unknown}; echo "${v#*:}"; }
compiler_id() { "$triplet-gcc-posix" --version 2>/dev/null | head -n 1; }
# Comments aside, what a build does: bash prints functions without them.
key_of() { { echo "$arch"; compiler_id; printf '%s\n' "$@"; } | sha256sum | cut -c1-12; }

# Unpacks the named source package into WORK/src.
fetch_source() {
  local name=$1 version=$2 work=$3
  rm -rf "$work" && mkdir -p "$work"
  ( cd "$work" && apt-get source --download-only "$name=$version" >/dev/null 2>&1 ) ||
    fail "$name" "apt-get source $name=$version failed"
  ( cd "$work" && dpkg-source -x --skip-patches "${name}_"*.dsc src >/dev/null ) || fail "$name" "unpacking its source failed"
}

# Timed, so the set-up's cost stays visible in its log.
announce_done() { echo "setup: $1 built for $arch in $(( $(date +%s) - $2 )) s into $3"; }

dav1d_cross() {
  cat <<EOF
[binaries]
c = '$triplet-gcc-posix'
ar = '$triplet-ar'
strip = '$triplet-strip'
windres = '$triplet-windres'
nasm = 'nasm'
pkgconfig = 'false'

[host_machine]
system = 'windows'
cpu_family = '$cpu_family'
cpu = '$cpu'
endian = 'little'
EOF
}
dav1d_configure=(
  meson setup --cross-file cross.txt --libdir lib
  --buildtype release --default-library static
  -Denable_tools=false -Denable_tests=false -Denable_examples=false
  -Dlogging=false -Dbitdepths=8,16 -Denable_asm=true
)

build_dav1d() {
  local work="$cache/work-dav1d" start
  start=$(date +%s)
  rm -rf "$dav1d_prefix"
  fetch_source dav1d "$dav1d_version" "$work"
  dav1d_cross > "$work/cross.txt"
  ( cd "$work" && "${dav1d_configure[@]}" --prefix "$dav1d_prefix" build src >/dev/null ) ||
    fail dav1d "configuring it failed"
  nice -n 19 ninja -C "$work/build" -j "$jobs" >/dev/null || fail dav1d "compiling it failed"
  ninja -C "$work/build" install >/dev/null || fail dav1d "installing it failed"
  {
    printf 'dav1d %s (Debian source package dav1d), BSD-2-Clause\n' "$dav1d_version"
    printf '%q ' "${dav1d_configure[@]}" --prefix "$dav1d_prefix" build src
    printf '\n\ncross.txt:\n'
    cat "$work/cross.txt"
  } > "$dav1d_prefix/BUILD-CONFIGURATION.txt"
  rm -rf "$work"
  touch "$dav1d_prefix/.built"
  announce_done dav1d "$start" "$dav1d_prefix"
}

# LGPL only: no --enable-gpl or --enable-nonfree. Nothing is picked up from
# the build machine by itself (--disable-autodetect), so the libraries need
# dav1d and system DLLs alone. Only what the player opens is built.
ffmpeg_demuxers=mov,matroska,avi,mpegts,mpegps,mpegvideo,ogg,flac,wav,mp3,aac
ffmpeg_decoders=h264,hevc,vp8,vp9,libdav1d,mpeg4,mpeg1video,mpeg2video,mjpeg
ffmpeg_decoders+=,aac,aac_latm,mp3,mp3float,mp2,mp2float,ac3,eac3,opus,vorbis,flac
ffmpeg_decoders+=,pcm_s16le,pcm_s16be,pcm_u8,pcm_s8,pcm_s24le,pcm_s24be,pcm_s32le,pcm_s32be
ffmpeg_decoders+=,pcm_f32le,pcm_f32be,pcm_f64le,pcm_alaw,pcm_mulaw,pcm_dvd,pcm_bluray
ffmpeg_parsers=h264,hevc,vp8,vp9,av1,mpeg4video,mpegvideo,mjpeg,aac,aac_latm,mpegaudio,ac3,opus,vorbis,flac
ffmpeg_configure=(
  ./configure
  --enable-cross-compile --target-os=mingw32 --arch="$ffarch" --cpu="$cpu"
  --cross-prefix="$triplet-" --cc="$triplet-gcc-posix" --cxx="$triplet-g++-posix"
  --pkg-config=pkg-config --pkg-config-flags=--static
  --enable-static --disable-shared --disable-debug
  --disable-autodetect --disable-everything --disable-programs --disable-doc
  --disable-network --disable-avdevice --disable-avfilter
  --enable-swscale --enable-swresample
  --disable-pthreads --enable-w32threads
  --enable-libdav1d --enable-protocol=file
  --enable-demuxer="$ffmpeg_demuxers" --enable-decoder="$ffmpeg_decoders"
  --enable-parser="$ffmpeg_parsers"
)

build_ffmpeg() {
  local work="$cache/work-ffmpeg" start
  start=$(date +%s)
  rm -rf "$ffmpeg_prefix"
  fetch_source ffmpeg "$ffmpeg_version" "$work"
  ( cd "$work/src" && PKG_CONFIG_LIBDIR="$dav1d_prefix/lib/pkgconfig" \
      "${ffmpeg_configure[@]}" --prefix="$ffmpeg_prefix" >"$work/configure.log" 2>&1 ) ||
    { tail -n 20 "$work/src/ffbuild/config.log" >&2; fail FFmpeg "configuring it failed"; }
  nice -n 19 make -C "$work/src" -j "$jobs" >/dev/null || fail FFmpeg "compiling it failed"
  make -C "$work/src" install >/dev/null || fail FFmpeg "installing it failed"
  {
    printf 'FFmpeg %s (Debian source package ffmpeg), LGPL-2.1-or-later\n' "$ffmpeg_version"
    printf 'PKG_CONFIG_LIBDIR=%q ' "$dav1d_prefix/lib/pkgconfig"
    printf '%q ' "${ffmpeg_configure[@]}" --prefix="$ffmpeg_prefix"
    echo
  } > "$ffmpeg_prefix/BUILD-CONFIGURATION.txt"
  rm -rf "$work"
  touch "$ffmpeg_prefix/.built"
  announce_done FFmpeg "$start" "$ffmpeg_prefix"
}

dav1d_version=$(source_version dav1d)
ffmpeg_version=$(source_version ffmpeg)
dav1d_prefix="$cache/dav1d-$(dir_version "$dav1d_version")-$(key_of "$dav1d_version" \
  "${dav1d_configure[*]}" "$(dav1d_cross)" "$(declare -f build_dav1d fetch_source)")"
ffmpeg_prefix="$cache/ffmpeg-$(dir_version "$ffmpeg_version")-$(key_of "$ffmpeg_version" \
  "${ffmpeg_configure[*]}" "$dav1d_prefix" "$(declare -f build_ffmpeg fetch_source)")"

built() { [ -f "$1/.built" ]; }
case "${2:-}" in
  --check)
    [ -n "$dav1d_version" ] && [ -n "$ffmpeg_version" ] && built "$dav1d_prefix" && built "$ffmpeg_prefix"
    exit ;;
  --prefix)
    case "${3:-}" in
      dav1d) echo "$dav1d_prefix" ;;
      ffmpeg) echo "$ffmpeg_prefix" ;;
      *) echo "build-ffmpeg.sh: --prefix dav1d|ffmpeg" >&2; exit 2 ;;
    esac
    exit 0 ;;
esac
[ -n "$dav1d_version" ] && [ -n "$ffmpeg_version" ] ||
  fail "dav1d and FFmpeg" "apt-cache showsrc found no source package (are deb-src lines enabled?)"

mkdir -p "$cache"
built "$dav1d_prefix" || build_dav1d
built "$ffmpeg_prefix" || build_ffmpeg
