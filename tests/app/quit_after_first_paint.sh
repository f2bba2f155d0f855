#!/bin/sh
# Started with --quit-after-first-paint, the editor runs its start-up, paints
# its maximised main window once and ends by itself with status 0, leaving
# Settings.txt as it found it (a closing window would write it anew).
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
printf 'My own first line\r\n2 <\r\n0 <\r\nFalse <\r\n' > "$dir/Settings.txt"
cp "$dir/Settings.txt" "$dir/before.txt"
QT_QPA_PLATFORM=offscreen timeout 120 "$1" --folder "$dir" --quit-after-first-paint
rc=$?
[ "$rc" -eq 0 ] || { echo "expected exit 0, got $rc"; exit 1; }
cmp "$dir/Settings.txt" "$dir/before.txt" || { echo "Settings.txt was written"; exit 1; }
