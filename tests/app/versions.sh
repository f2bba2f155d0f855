#!/bin/sh
# Both programs print the same name and version on one line, without a display.
gui=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --version 2>&1) || { echo "zidodez --version failed: $gui"; exit 1; }
cli=$("$2" --version 2>&1) || { echo "zidodez-cli --version failed: $cli"; exit 1; }
echo "zidodez: $gui"
echo "zidodez-cli: $cli"
[ "$gui" = "$cli" ] || { echo "the two versions differ"; exit 1; }
[ "$(printf '%s\n' "$gui" | wc -l)" -eq 1 ] || { echo "expected one line"; exit 1; }
printf '%s\n' "$gui" | grep -qx 'ZIDodez [0-9][0-9.]*' || { echo "expected ZIDodez and a version"; exit 1; }
