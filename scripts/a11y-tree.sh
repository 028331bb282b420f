#!/usr/bin/env bash
# Starts Scriva under Xvfb on a private D-Bus session with the accessibility bus,
# optionally sends it keys (xdotool key names) and clicks (click:X,Y), and prints its accessibility
# tree as a screen reader reads it (scripts/a11y-walk.py). HOME and the XDG
# folders are a fresh temporary folder; the welcome page is marked shown.
#
#   scripts/a11y-tree.sh [WIDTHxHEIGHT] [xdotool keys...]
#   scripts/a11y-tree.sh 390x844 click:195,400 Return
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-390x844}
shift || true
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp"/{home,data,config/scriva,cache,runtime}
chmod 700 "$tmp/runtime"
printf '[General]\nscriva.whatsnew.1.8.1=1.8.1\n' > "$tmp/config/scriva/scriva.conf"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/runtime QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QSG_RENDER_LOOP=basic
display=:$((200 + RANDOM % 300))
dbus-run-session -- bash -c '
    Xvfb '"$display"' -screen 0 '"$size"'x24 >/dev/null 2>&1 & xvfb=$!
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
    sleep 1
    DISPLAY='"$display"' build/bin/scriva >"$XDG_RUNTIME_DIR/app.log" 2>&1 & app=$!
    sleep "${SCRIVA_WAIT:-6}"
    for key in "$@"; do
        case $key in
            click:*) xy=${key#click:}; DISPLAY='"$display"' xdotool mousemove ${xy%,*} ${xy#*,} click 1 ;;
            *) DISPLAY='"$display"' xdotool key "$key" ;;
        esac
        sleep 0.6
    done
    sleep 1
    status=0
    /usr/bin/python3 scripts/a11y-walk.py scriva || status=$?
    kill $app $xvfb $bus 2>/dev/null
    exit $status
' a11y "$@"
