# Shared environment for building and running the player under Wine.
# Sourced by the other scripts; never run on its own.
ZZ_ROOT=${ZZ_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export ZZ_ROOT
export ZZ_DEPS="$ZZ_ROOT/.deps"
export ZZ_BUILD="$ZZ_ROOT/build"
export WINEPREFIX="$ZZ_ROOT/.wine"
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers: their prompts would stop a headless set-up.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
# Wine's GStreamer keeps its plugin registry beside the prefix: two checkouts
# testing at once must not rewrite one shared registry under each other
# (a half-written registry loses elements, and Wine's parser then waits for
# ever).
export GST_REGISTRY="$WINEPREFIX-gst-registry.bin"
# A Korean locale makes Wine's ANSI code page 949, as on a Korean Windows.
export LANG=ko_KR.UTF-8
export LC_ALL=ko_KR.UTF-8
