#!/bin/sh
# Started with --quit-after-first-paint, the editor runs its start-up, paints
# its maximised main window once and ends by itself with status 0.
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
QT_QPA_PLATFORM=offscreen timeout 120 "$1" --folder "$dir" --quit-after-first-paint
rc=$?
[ "$rc" -eq 0 ] || { echo "expected exit 0, got $rc"; exit 1; }
[ -f "$dir/Settings.txt" ] || { echo "start-up did not create Settings.txt"; exit 1; }
