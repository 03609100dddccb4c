#!/usr/bin/env bash
# Prepares the project's own Wine prefix (.wine) once, without any prompt:
# a 64-bit prefix (with the 32-bit side where this machine runs 32-bit code),
# Windows 7 mode, Korean code page through the locale, fonts with Hangul
# behind the face names the player asks for, and ALSA as the sound driver.
set -euo pipefail
source "$(dirname "$0")/env.sh"
# The stamp names what the prefix was made for: a prefix made without the
# 32-bit side (or an older 32-bit-only prefix) is made anew when that changes.
stamp="$WINEPREFIX/.ziduzuz-ready-win64-x86run$ZZ_X86_RUNS"
[ -f "$stamp" ] && exit 0

rm -rf "$WINEPREFIX"
echo "setup: preparing the Wine prefix in $WINEPREFIX"
"$(dirname "$0")/with-display.sh" bash -c '
  set -e
  wineboot -i >/dev/null 2>&1
  wineserver -w
'
reg_add() { wine reg add "$@" /f >/dev/null 2>&1; }
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
reg_add "$subst" /v "굴림체" /d "NanumGothicCoding"
reg_add "$subst" /v "굴림" /d "NanumGothic"
reg_add "$subst" /v "MS Sans Serif" /d "NanumGothic"
reg_add "$subst" /v "MS Shell Dlg" /d "NanumGothic"
reg_add "$subst" /v "MS Shell Dlg 2" /d "NanumGothic"
reg_add "$subst" /v "Tahoma" /d "NanumGothic"
reg_add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa
reg_add 'HKCU\Software\Wine' /v Version /d win7
# Without a window manager Wine draws the frames and captions itself.
reg_add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
# No crash dialog: a test that crashes must fail, not wait for a click.
reg_add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
wineserver -w
touch "$stamp"
