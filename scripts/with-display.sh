#!/usr/bin/env bash
# Runs a command with an X display: the caller's own, or an Xvfb display of
# its own on a free display number.
#
# All Wine processes of the prefix share one wineserver, and Wine's desktop
# process stays on the display it first saw; so a run with its own display
# also starts with its own wineserver (the checkout's prefix) and stops both
# when the command ends. Two checkouts testing at once never share either.
set -euo pipefail
source "$(dirname "$0")/env.sh"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
command -v Xvfb >/dev/null || { echo "with-display: Xvfb is missing (package xvfb); run scripts/setup.sh" >&2; exit 127; }
numfile=$(mktemp)
# -displayfd: Xvfb picks a free display number itself and writes it once the
# server is ready, so two runs starting together cannot choose the same one.
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 </dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$numfile" ] && break; sleep 0.05; done
n=$(tr -dc 0-9 <"$numfile")
rm -f "$numfile"
if [ -z "$n" ]; then
  kill "$xvfb" 2>/dev/null
  echo "with-display: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$n"
stop() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM
# A wineserver left by an earlier command of this prefix is on another
# display; this run's Wine processes start a fresh one.
wineserver -k >/dev/null 2>&1 || true
set +e
"$@"
