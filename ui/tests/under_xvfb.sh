#!/usr/bin/env bash
# Runs a test program under a real X server: Xvfb with the openbox window manager and two RandR
# monitors side by side, "desk" on the left and "table" on the right, 1920 x 1080 each, the
# pointer on the desk. Answers 77 (skipped) when a tool it needs is not installed.
#
#     under_xvfb.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

for tool in Xvfb openbox xrandr xdotool xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
done

work="$(mktemp -d)"
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# -noreset: the monitors set below would vanish with the server's reset after each last client.
Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

xrandr --setmonitor desk 1920/508x1080/286+0+0 screen >/dev/null
xrandr --setmonitor table 1920/508x1080/286+1920+0 none >/dev/null
wait_for sh -c 'xrandr --listmonitors | grep -q " table "'

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { cat "$work/openbox.log" >&2; exit 1; }
xdotool mousemove 200 200

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
