#!/usr/bin/env bash
# Makes the seeds of fuzz_media_decode with the host's ffmpeg: one tiny clip
# per container the decoding core opens, each kept whole and also cut short
# and with bytes overwritten in the middle, so the fuzzer starts from damaged
# files of every kind. Run it again only to change the seeds.
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)/corpus/media_decode
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
video=(-f lavfi -i testsrc2=size=32x18:rate=25 -t 0.2)
audio=(-f lavfi -i sine=frequency=440:sample_rate=8000 -t 0.2)
both=("${video[@]}" "${audio[@]}")
make() { ffmpeg -v error -y "$@"; }
make "${both[@]}" -c:v libx264 -c:a aac -movflags +faststart "$work/h264-aac.mp4"
make "${both[@]}" -c:v mjpeg -c:a pcm_s16le -movflags +faststart "$work/mjpeg-pcm.mov"
make "${audio[@]}" -c:a aac -movflags +faststart "$work/aac.m4a"
make "${both[@]}" -c:v libx265 -x265-params log-level=error -c:a ac3 "$work/hevc-ac3.mkv"
make "${both[@]}" -c:v libvpx -deadline realtime -c:a libopus -ar 48000 "$work/vp8-opus.webm"
make "${both[@]}" -c:v mpeg4 -c:a mp3 "$work/mpeg4-mp3.avi"
make "${both[@]}" -c:v mpeg2video -c:a mp2 -ar 32000 "$work/mpeg2-mp2.ts"
make "${both[@]}" -c:v mpeg1video -c:a mp2 -ar 32000 -f vob "$work/mpeg1-mp2.mpg"
make "${audio[@]}" -c:a libvorbis "$work/vorbis.ogg"
make "${audio[@]}" -c:a flac "$work/flac.flac"
make "${audio[@]}" -c:a pcm_s16le "$work/pcm.wav"
make "${audio[@]}" -c:a libmp3lame "$work/mp3.mp3"
make "${audio[@]}" -c:a aac -f adts "$work/adts.aac"
for f in "$work"/*; do
  name=$(basename "$f")
  size=$(stat -c %s "$f")
  head -c 12288 "$f" > "$out/$name"
  head -c $((size / 2)) "$f" | head -c 6144 > "$out/cut-$name"
  cp "$out/$name" "$out/bad-$name"
  printf '\xff\x00\xff\x00\x47\x00\x00\x01' | dd of="$out/bad-$name" bs=1 seek=$((size / 3 < 12000 ? size / 3 : 4000)) conv=notrunc status=none
done
