#!/usr/bin/env bash
# Starts the x64 player from build/x64. With no X display, starts Xvfb, waits for the
# main window and writes a screenshot of it to build/x64/run-screenshot.png.
set -euo pipefail
source "$(dirname "$0")/env.sh"
exe="$ZZ_BUILD/Ziduzuz.exe"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec wine "$exe"
fi
"$ZZ_ROOT/scripts/with-display.sh" bash -c '
  wine "$0" & pid=$!
  for _ in $(seq 150); do
    xdotool search --name "^Ziduzuz v" >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 2
  import -window root "$1"
  echo "The player runs on a private display; screenshot: $1"
  echo "It stops when you close it from its tray menu, or press Ctrl+C here."
  wait $pid
' "$exe" "$ZZ_BUILD/run-screenshot.png"
