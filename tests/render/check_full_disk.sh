#!/usr/bin/env bash
# check_full_disk.sh <corva-render> [extension...]
# Writes over an existing good output on a real small disk (a tmpfs of its
# own, in a mount namespace of its own) filled so that the new file does not
# fit, once for each file format: the run fails with "No space left on
# device", the old file is byte for byte as it was, and nothing is left
# beside it. Writers that do not report a failed write (BMP, SGI) are among
# them. Skipped (77) where no mount namespace can be made (not root).
set -u
if [ "${1:-}" != --inside ]; then
  unshare -m --propagation private true 2>/dev/null || { echo "check_full_disk: skipped: no mount namespace"; exit 77; }
  exec unshare -m --propagation private "$0" --inside "$@"
fi
shift
render=$1
shift
extensions=("$@")
[ ${#extensions[@]} -gt 0 ] || extensions=(png jpg tif exr dpx tga jp2 bmp sgi gif webp)

disk=$(mktemp -d) scratch=$(mktemp -d)
trap 'umount "$disk"; rm -rf "$disk" "$scratch"' EXIT
mount -t tmpfs -o size=4m tmpfs "$disk" || { echo "check_full_disk: skipped: cannot mount a tmpfs"; exit 77; }
chart() { "$render" --bundle CorvaNimba --chart-size "$1" --output "$2" >/dev/null 2>"$scratch/err"; }

failures=0
fail() { echo "check_full_disk: $ext: $*"; failures=$((failures + 1)); }
for ext in "${extensions[@]}"; do
  find "$disk" -mindepth 1 -delete
  old=$disk/shot.$ext
  chart 32x32 "$old" || { fail "the small output is not written: $(cat "$scratch/err")"; continue; }
  chart 512x512 "$scratch/new.$ext" || { fail "the new output is not written: $(cat "$scratch/err")"; continue; }
  cp "$old" "$scratch/old.$ext"
  # Room for half of the new file: the write starts, and fails part way.
  free=$(($(stat -f -c '%a * %S' "$disk")))
  head -c $((free - $(stat -c %s "$scratch/new.$ext") / 2)) /dev/zero >"$disk/filler" 2>/dev/null

  chart 512x512 "$old"
  status=$?
  [ $status -eq 1 ] || fail "exit status $status, expected 1"
  grep -qx "corva-render: cannot write '$old': No space left on device" "$scratch/err" ||
    fail "no message with the system's reason: $(cat "$scratch/err")"
  cmp -s "$old" "$scratch/old.$ext" || fail "the old output changed"
  left=$(find "$disk" -mindepth 1 ! -name filler ! -name "shot.$ext")
  [ -z "$left" ] || fail "left behind: $left"
done
[ $failures -eq 0 ] && echo "check_full_disk: ${extensions[*]}: each write failed and kept the old output"
exit $((failures > 0))
