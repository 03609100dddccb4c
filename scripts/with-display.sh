#!/usr/bin/env bash
# Runs a command with an X display: the caller's own, or a private Xvfb that is
# started here and stopped when the command ends.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
set +e
"$@"
rc=$?
# Wine keeps its server alive for a while; end it with the display.
[ -n "${ZZ_KEEP_WINESERVER:-}" ] || wineserver -k >/dev/null 2>&1
exit $rc
