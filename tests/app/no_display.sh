#!/bin/sh
# The editor started without any display must fail with one clear line.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
rc=$?
echo "exit $rc: $out"
[ "$rc" -ne 0 ] || { echo "expected a non-zero exit"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected one line"; exit 1; }
printf '%s' "$out" | grep -q 'no display found' || { echo "expected the display message"; exit 1; }
