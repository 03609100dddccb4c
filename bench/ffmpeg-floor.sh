#!/bin/bash
# The floor of the playback benchmark: the host's ffmpeg decoding the clip
# with a thread a core and throwing the pictures away. Prints the user and
# system CPU seconds it took and the thread count into the result file, which
# appears in one step: a reader polling for it never sees half of it.
# Usage: ffmpeg-floor.sh FFMPEG CLIP RESULT
set -u
ffmpeg=$1 clip=$2 result=$3
threads=$(nproc)
rm -f "$result" "$result.part"
TIMEFORMAT='%3U %3S'
{ time "$ffmpeg" -v error -threads "$threads" -i "$clip" -f null - >/dev/null 2>&1; } 2>"$result.part"
status=$?
echo "$threads $status" >>"$result.part"
mv "$result.part" "$result"
