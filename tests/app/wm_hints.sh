#!/bin/sh
# The editor on a real X server with a window manager: the New dialog and a
# message box tell the window manager which title-bar buttons they have
# (_MOTIF_WM_HINTS), and a dialog that the window manager minimises all the
# same comes back. Skipped (exit 77) when Xvfb, openbox, xprop, xwininfo or
# xdotool is missing.
editor=$1
for tool in Xvfb openbox xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids="$!"
i=0
until xprop -root >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids="$! $pids"
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "openbox did not start"; exit 1; }
    sleep 0.1
done

mkdir -p "$work/folder/ZELsystems"
env -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 "$editor" --folder "$work/folder" \
    >"$work/editor.log" 2>&1 &
pids="$! $pids"

# Waits for a window whose title matches $1 and prints its id.
window() {
    i=0
    while :; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        i=$((i + 1)); [ $i -lt 150 ] || return 1
        sleep 0.1
    done
}

# Checks the window's _MOTIF_WM_HINTS: flags, functions, decorations given;
# $2 = 1 when a close box is allowed.
check_hints() {
    line=$(xprop -id "$1" _MOTIF_WM_HINTS)
    echo "$3: $line"
    set -- $(printf '%s' "$line" | sed 's/.*= *//; s/,/ /g') "$2"
    [ $# -ge 4 ] || { echo "no _MOTIF_WM_HINTS"; exit 1; }
    flags=$(($1)); functions=$(($2)); decorations=$(($3)); close=$6
    [ $((flags & 3)) -eq 3 ] || { echo "functions and decorations are not both given"; exit 1; }
    [ $((functions & 1)) -eq 0 ] || { echo "all functions allowed"; exit 1; }
    [ $((functions & 0x18)) -eq 0 ] || { echo "minimise or maximise allowed"; exit 1; }
    [ $((decorations & 0x61)) -eq 0 ] || { echo "minimise or maximise box decorated"; exit 1; }
    if [ "$close" = 0 ]; then
        [ $((functions & 0x20)) -eq 0 ] || { echo "close allowed"; exit 1; }
        [ $((decorations & 0x10)) -eq 0 ] || { echo "window menu decorated"; exit 1; }
    fi
}

main=$(window '^ZIDodez_VB_07') || { echo "the main window did not show"; cat "$work/editor.log"; exit 1; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key --window "$main" alt+n
dialog=$(window '^New Multilayer System$') || { echo "dlgSpecifyN did not show"; exit 1; }
check_hints "$dialog" 0 dlgSpecifyN

# Minimised by the window manager all the same, it comes back.
xdotool windowminimize "$dialog"
i=0
until xwininfo -id "$dialog" | grep -q 'IsViewable'; do
    i=$((i + 1)); [ $i -lt 50 ] || { echo "the minimised dialog stayed hidden"; exit 1; }
    sleep 0.1
done
xwininfo -id "$main" | grep -q 'IsViewable' || { echo "the main window stayed hidden"; exit 1; }
echo "minimised dialog came back"

# Cancel, then Load and OK with no file chosen: "No file selected".
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
xdotool key --window "$dialog" Escape
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key --window "$main" alt+l
load=$(window '^Dialog Caption$') || { echo "dlgLoadSysFile did not show"; exit 1; }
check_hints "$load" 0 dlgLoadSysFile
xdotool windowactivate --sync "$load" >/dev/null 2>&1
xdotool key --window "$load" Return
box=$(window '^ZIDodez$') || { echo "the message box did not show"; exit 1; }
check_hints "$box" 1 "message box"
exit 0
