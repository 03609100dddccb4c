#!/usr/bin/env bash
# Exit 0 when this machine executes 32-bit (i386) Linux programs, which
# Wine's 32-bit loader is. Some kernels refuse them ("Exec format error"), so
# the question is put to the machine itself: a 96-byte i386 program whose only
# work is the exit system call with status 42. With --why, prints the reason
# on failure.
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >"$probe"
chmod +x "$probe"
out=$(LC_ALL=C; LANG=C; "$probe" 2>&1)
rc=$?
[ "$rc" = 42 ] && exit 0
if [ "${1:-}" = "--why" ]; then
  reason=$(printf '%s' "$out" | sed -n 's/.*: //p' | tail -n 1)
  echo "${reason:-exit status $rc}"
fi
exit 1
