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
# A Korean locale makes Wine's ANSI code page 949, as on a Korean Windows.
export LANG=ko_KR.UTF-8
export LC_ALL=ko_KR.UTF-8
