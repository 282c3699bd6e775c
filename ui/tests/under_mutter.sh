#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless mutter, GNOME's compositor, with
# two virtual monitors of 1920 x 1080, in a D-Bus session of its own: the test types through
# mutter's remote-desktop interface there, as a user's keyboard would. Answers 77 (skipped) when a
# tool it needs is not installed.
#
#     under_mutter.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

for tool in mutter dbus-run-session; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
done
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "Skipped: Qt's Wayland platform (qt6-wayland) is not installed."
    exit 77
fi

if [ -z "${VORNIK_IN_MUTTER_SESSION:-}" ]; then
    export VORNIK_IN_MUTTER_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

work="$(mktemp -d)"
chmod 700 "$work"
pid=""
finish() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

export XDG_RUNTIME_DIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config.d"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
unset DISPLAY WAYLAND_DISPLAY
mutter --headless --wayland --no-x11 --virtual-monitor 1920x1080 --virtual-monitor 1920x1080 \
    >"$work/mutter.log" 2>&1 &
pid=$!
wait_for sh -c 'ls "$XDG_RUNTIME_DIR" | grep -q "^wayland-[0-9]*$"' ||
    { cat "$work/mutter.log" >&2; exit 1; }
WAYLAND_DISPLAY="$(cd "$work" && ls wayland-* | grep -v '\.lock$' | head -n 1)"
export WAYLAND_DISPLAY
wait_for gdbus introspect --session --dest org.gnome.Mutter.RemoteDesktop \
    --object-path /org/gnome/Mutter/RemoteDesktop

export QT_QPA_PLATFORM=wayland VORNIK_COMPOSITOR=mutter
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || tail -n 20 "$work/mutter.log" >&2
exit "$status"
