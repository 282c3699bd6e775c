#!/usr/bin/env bash
# What a screen reader hears of the real program: runs `vornik` on its own X server with a window
# manager, its own session bus and the accessibility bus, and drives it with the AT-SPI client in
# screen_reader_test.py, or the client given. Usage: screen_reader_test.sh PATH_TO_VORNIK [CLIENT]
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
client="${2:-$here/screen_reader_test.py}"

for tool in Xvfb openbox xprop dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool: run scripts/test.sh, which installs it"
        exit 1
    }
done
/usr/bin/python3 -c 'import pyatspi' || {
    echo "missing python3-pyatspi: run scripts/test.sh, which installs it"
    exit 1
}

work="$(mktemp -d)"
cleanup() {
    [ -n "${vornik_pid:-}" ] && kill "$vornik_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, chosen by the server itself.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager must be running before the program's window is mapped, or that window
# is never given the keyboard.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export VORNIK="$program" WORK="$work"
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$VORNIK" >"$WORK/vornik.log" 2>&1 &
    echo $! >"$WORK/vornik.pid"
    status=0
    PYTHONPATH="'"$here"'" /usr/bin/python3 "'"$client"'" || status=$?
    kill "$(cat "$WORK/vornik.pid")" 2>/dev/null || true
    exit $status
' || {
    status=$?
    echo "--- vornik's output"
    cat "$work/vornik.log" || true
    exit $status
}
