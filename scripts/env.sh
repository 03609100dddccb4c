# Shared environment for building and running the player under Wine.
# Sourced by the other scripts; never run on its own.
ZZ_ROOT=${ZZ_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export ZZ_ROOT
export ZZ_DEPS="$ZZ_ROOT/.deps"
# One build tree per architecture: build/x64 (what `make run` starts and
# every test runs against) and build/x86.
export ZZ_BUILD_ROOT="$ZZ_ROOT/build"
# Whether this machine executes 32-bit code, and so Wine's 32-bit loader:
# asked of the machine once per run and handed down to every child.
if [ -z "${ZZ_X86_RUNS:-}" ]; then
  if "$ZZ_ROOT/scripts/can-run-x86.sh"; then ZZ_X86_RUNS=1; else ZZ_X86_RUNS=0; fi
fi
export ZZ_X86_RUNS
# The wine and wineboot of scripts/bin pick the loader this machine can run.
case ":$PATH:" in *":$ZZ_ROOT/scripts/bin:"*) ;; *) export PATH="$ZZ_ROOT/scripts/bin:$PATH" ;; esac
# One 64-bit prefix for both exes: where 32-bit code runs, Wine runs the x86
# exe in it beside the x64 one.
export WINEPREFIX="$ZZ_ROOT/.wine"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers: their prompts would stop a headless set-up.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
# A Korean locale makes Wine's ANSI code page 949, as on a Korean Windows;
# ZZ_LOCALE names another for a run (C.UTF-8 gives code page 1252).
export LANG=${ZZ_LOCALE:-ko_KR.UTF-8}
export LC_ALL=$LANG

# Selects the architecture whose exes the following commands run.
# Wine's GStreamer keeps its plugin registry beside the prefix, one per
# architecture (the two GStreamers list different plugin files) and per
# checkout: two runs must not rewrite one registry under each other (a
# half-written registry loses elements, and Wine's parser then waits for
# ever).
zz_use_arch() {
  export ZZ_ARCH=$1
  export ZZ_BUILD="$ZZ_BUILD_ROOT/$1"
  export GST_REGISTRY="$WINEPREFIX-gst-registry-$1.bin"
}
zz_use_arch "${ZZ_ARCH:-x64}"

# Whether the built exe of an architecture is linked with a library (its link
# line names it): which third-party notices travel with the exe follows it.
zz_exe_links() {
  local line
  line=$(grep -A4 '^build Ziduzuz.exe:' "$ZZ_BUILD_ROOT/$1/build.ninja" | grep '^  LINK_LIBRARIES' || true)
  [[ $line == *"$2"* ]]
}
