#!/usr/bin/env bash
# Runs a command with an X display: the caller's own, or the project's Xvfb
# display (:99 unless ZZ_DISPLAY says otherwise), started when it is not up.
#
# All Wine processes of the prefix share one wineserver, and Wine's desktop
# process stays on the display it first saw, so every run shares one display.
# Outside CI the display and the wineserver are left running for the next
# command; under CI both are stopped when the command ends.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
n=${ZZ_DISPLAY:-99}
export DISPLAY=":$n"
started=
if ! xdpyinfo >/dev/null 2>&1; then
  rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
  setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 < /dev/null &
  started=$!
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
set +e
"$@"
rc=$?
if [ -n "${CI:-}" ]; then
  wineserver -k >/dev/null 2>&1
  [ -n "$started" ] && kill "$started" 2>/dev/null
fi
exit $rc
