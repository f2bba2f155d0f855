#!/bin/sh
# A copy of the editor alone in an empty folder it may write keeps its data
# there, beside itself; the same copy in a folder it cannot write uses the
# user's own folder.
editor=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/home"
cp "$editor" "$work/tools/zidodez"
out=$(env -u XDG_DATA_HOME HOME="$work/home" ASAN_OPTIONS=detect_leaks=0 \
      "$work/tools/zidodez" --print-folder 2>&1)
echo "writable folder: $out"
[ "$out" = "$work/tools" ] || { echo "expected $work/tools"; exit 1; }
for d in ZELsystems GLZfiles VBDfiles DRPfiles RLDfiles BUGfiles GASfiles; do
    [ -d "$work/tools/$d" ] || { echo "no $d beside the program"; exit 1; }
done
[ ! -e "$work/home/.local/share/ZIDodez" ] || { echo "the user's folder was made"; exit 1; }

if [ "$(id -u)" = 0 ]; then
    echo "read-only case skipped: root may write anywhere"
    exit 0
fi
mkdir -p "$work/ro"
cp "$editor" "$work/ro/zidodez"
chmod a-w "$work/ro"
out=$(env -u XDG_DATA_HOME HOME="$work/home" ASAN_OPTIONS=detect_leaks=0 \
      "$work/ro/zidodez" --print-folder 2>&1)
echo "read-only folder: $out"
[ "$out" = "$work/home/.local/share/ZIDodez" ] || { echo "expected the user's folder"; exit 1; }
