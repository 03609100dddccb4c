#!/usr/bin/env bash
# Runs the settings-folder tests of the e2e suite with the player in a folder
# that the run truly cannot write:
#   run-in-unwritable-folder.sh ARCH E2E_SUITE PLAYER_EXE
# The machine runs the tests as root, which writes anywhere; the run drops
# that power (and so does the Wine server it starts, which makes the files),
# so the folder's mode counts as it does for a user under Program Files.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
zz_use_arch "$1"
suite=$2
player=$3
base=$(mktemp -d /tmp/zz-unwritable.XXXXXX)
cleanup() {
  chmod -R u+w "$base" 2>/dev/null || true
  rm -rf "$base"
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
folder="$base/player"
mkdir "$folder"
cp "$player" "$folder/Ziduzuz.exe"
# The settings a user had beside the exe: volume 7, balance -2, one entry.
{
  printf '[Color]\r\nMyColor=0\r\n[Volume]\r\nMyVolume=7\r\n[Balance]\r\nMyBalance=-2\r\n'
  printf '[WinSize]\r\nMyWinSize=true\r\n[rChkBox]\r\nMyrChkBox=false\r\n[Full]\r\n'
  printf 'MyFull0=C:\\none\\a.avi\r\n'
  for n in $(seq 1 999); do printf 'MyFull%d=\r\n' "$n"; done
  printf '[File]\r\nMyFile0=a.avi\r\n'
  for n in $(seq 1 999); do printf 'MyFile%d=\r\n' "$n"; done
} >"$folder/Config.ini"
chmod 444 "$folder/Config.ini"
chmod 555 "$folder"
# The folder as Wine's drive Z: shows it.
export ZZ_UNWRITABLE_FOLDER="Z:${folder//\//\\}"
# The Wine server of the run so far keeps root's power; this run starts its own.
wineserver -k >/dev/null 2>&1 || true
setpriv --bounding-set=-dac_override,-dac_read_search --inh-caps=-dac_override,-dac_read_search \
  "$ZZ_ROOT/scripts/wine-run.sh" "$ZZ_ARCH" "$suite" --gtest_brief=1 --gtest_filter='SettingsFolder.*'
