#!/usr/bin/env bash
# Runs a test program under a real X server with a window manager, openbox unless another is named,
# and two monitors side by side, "desk" on the left and "table" on the right, 1920 x 1080 each, the
# pointer on the desk. Answers 77 (skipped) when a tool it needs is not installed.
#
#     under_xvfb.sh [--wm openbox|kwin] PROGRAM [ARGUMENTS...]
#
# Under openbox the server is Xvfb and the monitors are RandR's virtual ones, which the tests
# remove and add back. KWin places full-screen windows by RandR's outputs alone, which Xvfb has
# one of; under it the server is Xorg with its dummy driver, whose outputs are as real as a
# graphics card's, and KWin has a D-Bus session of its own.
set -euo pipefail

wm=openbox
if [ "${1-}" = --wm ]; then
    wm="${2-}"
    shift 2
fi
case "$wm" in
openbox) tools=(Xvfb openbox) ;;
kwin) tools=(kwin_x11 dbus-run-session) ;;
*)
    echo "under_xvfb.sh: unknown window manager \"$wm\" (openbox or kwin)" >&2
    exit 2
    ;;
esac
for tool in "${tools[@]}" xrandr xdotool xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
done
xorg=/usr/lib/xorg/Xorg
if [ "$wm" = kwin ]; then
    if [ ! -x "$xorg" ] || [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
        echo "Skipped: Xorg's dummy driver is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
    # KWin and the services its bus starts are Qt programs too: on X11 whatever platform the
    # caller gives Qt, as the test command gives offscreen.
    export QT_QPA_PLATFORM=xcb
    if [ -z "${VORNIK_IN_XVFB_SESSION:-}" ]; then
        export VORNIK_IN_XVFB_SESSION=1
        exec dbus-run-session -- "$0" --wm "$wm" "$@"
    fi
fi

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
if [ "$wm" = openbox ]; then
    Xvfb -displayfd 3 -screen 0 3840x1080x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/server.log" &
else
    # No input devices of the machine's: the keys and clicks come through XTEST alone.
    cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3840 1080
    EndSubSection
EndSection
EOF
    mkdir "$work/xorg.conf.d"
    "$xorg" -displayfd 3 -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" \
        -logfile "$work/xorg.log" -nolisten tcp -noreset -novtswitch -sharevts \
        3>"$work/display" 2>"$work/server.log" &
fi
pids+=($!)
wait_for test -s "$work/display" || { cat "$work/server.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

if [ "$wm" = openbox ]; then
    xrandr --setmonitor desk 1920/508x1080/286+0+0 screen >/dev/null
    xrandr --setmonitor table 1920/508x1080/286+1920+0 none >/dev/null
else
    # Two outputs of a card, and the monitors on them named as the tests know them.
    xrandr --newmode 1920x1080 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
    xrandr --addmode DUMMY0 1920x1080
    xrandr --addmode DUMMY1 1920x1080
    xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary \
        --output DUMMY1 --mode 1920x1080 --pos 1920x0
    xrandr --setmonitor desk auto DUMMY0 >/dev/null
    xrandr --setmonitor table auto DUMMY1 >/dev/null
fi
wait_for sh -c 'xrandr --listmonitors | grep -q " table "'

# The user's folders, fresh, for the window manager as for the program: neither reads the caller's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
else
    # The services KWin has the bus start, its global shortcuts', need the display too.
    dbus-update-activation-environment DISPLAY
    # Without compositing, which would only add load on a server with no screen to show it.
    KWIN_COMPOSE=N kwin_x11 --replace >"$work/wm.log" 2>&1 &
fi
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { cat "$work/wm.log" >&2; exit 1; }
xdotool mousemove 200 200

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
