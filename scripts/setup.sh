#!/usr/bin/env bash
# Installs everything the build, the player and the tests need on a Debian 12
# machine, then prepares the cross-built libjpeg-turbo, dav1d and FFmpeg and
# the project's own Wine prefix. Every step checks first, so a second run on a
# prepared machine does no installs and builds nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/env.sh"

# Both cross toolchains, the 64-bit Wine loader and the 64-bit GStreamer
# plugins its DirectShow decodes with: the x64 exe runs on every machine.
packages=(
  cmake make ninja-build pkg-config dpkg-dev
  gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools libz-mingw-w64-dev googletest
  wine wine64 libwine libasound2 libasound2-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  xvfb xdotool x11-utils
  locales fonts-nanum fonts-nanum-coding fonts-wine
  imagemagick python3
  clang libclang-rt-14-dev zlib1g-dev libjpeg62-turbo-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  meson nasm ffmpeg
)
# The 32-bit loader and its plugins, only where the machine runs 32-bit code.
x86_run_packages=(
  wine32:i386 libasound2:i386 libasound2-plugins:i386
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386 gstreamer1.0-libav:i386
)
[ "$ZZ_X86_RUNS" = 1 ] && packages+=("${x86_run_packages[@]}")

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing_packages() {
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  echo "setup: installing: $(echo $missing | tr '\n' ' ')"
  if [ "$ZZ_X86_RUNS" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  as_root apt-get update -q || true
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends $missing || true
  missing=$(missing_packages)
  if [ -n "$missing" ]; then
    echo "setup: could not install these packages: $(echo $missing | tr '\n' ' ')" >&2
    exit 1
  fi
}

# The source packages of libjpeg-turbo, dav1d and FFmpeg need deb-src lines;
# derive them from the machine's own binary sources instead of naming any
# archive here.
enable_source_lists() {
  if apt-get indextargets 2>/dev/null | grep -q 'Identifier: Sources'; then return 0; fi
  local f out=/etc/apt/sources.list.d/ziduzuz-src.sources
  : > /tmp/ziduzuz-src.sources
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$out" ] && continue
    grep -qi 'debian' "$f" || continue
    sed 's/^Types: *deb *$/Types: deb-src/' "$f" >> /tmp/ziduzuz-src.sources
    echo >> /tmp/ziduzuz-src.sources
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /tmp/ziduzuz-src.list || true
    [ -s /tmp/ziduzuz-src.list ] && as_root cp /tmp/ziduzuz-src.list /etc/apt/sources.list.d/ziduzuz-src.list
  fi
  [ -s /tmp/ziduzuz-src.sources ] && as_root cp /tmp/ziduzuz-src.sources "$out"
  as_root apt-get update -q || true
}

ensure_locale() {
  locale -a 2>/dev/null | grep -qi '^ko_KR.utf8$' && return 0
  as_root sed -i 's/^# *ko_KR.UTF-8 UTF-8/ko_KR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ko_KR.UTF-8 UTF-8' /etc/locale.gen || echo 'ko_KR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
}

# Wine's sound driver talks to ALSA; headless machines have no card, so the
# default device becomes ALSA's null sink and DirectSound still renders.
ensure_null_audio() {
  [ -e /dev/snd ] && [ -n "$(ls /dev/snd 2>/dev/null)" ] && return 0
  [ -f /etc/asound.conf ] && grep -q ziduzuz /etc/asound.conf && return 0
  printf '# ziduzuz: headless null sink\npcm.!default { type plug slave.pcm "null" }\nctl.!default { type hw card 0 }\n' | as_root tee /etc/asound.conf >/dev/null
}

install_packages
ensure_locale
ensure_null_audio
for arch in x64 x86; do
  if ! "$here/scripts/build-libjpeg.sh" "$arch" --check; then
    enable_source_lists
    "$here/scripts/build-libjpeg.sh" "$arch"
  fi
  if ! "$here/scripts/build-ffmpeg.sh" "$arch" --check; then
    enable_source_lists
    "$here/scripts/build-ffmpeg.sh" "$arch"
  fi
done
"$here/scripts/wine-prefix.sh"
