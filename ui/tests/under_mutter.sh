#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless mutter, GNOME's compositor, with
# two virtual monitors of 1920 x 1080, in a D-Bus session of its own: the test types through
# mutter's remote-desktop interface there, as a user's keyboard would. Answers 77 (skipped) when a
# tool it needs is not installed.
#
#     under_mutter.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
need_tools mutter dbus-run-session
need_qt_wayland

if [ -z "${VORNIK_IN_MUTTER_SESSION:-}" ]; then
    export VORNIK_IN_MUTTER_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

start_private_run
mutter --headless --wayland --no-x11 --virtual-monitor 1920x1080 --virtual-monitor 1920x1080 \
    >"$work/mutter.log" 2>&1 &
servers+=($!)
wait_for sh -c 'ls "$XDG_RUNTIME_DIR" | grep -q "^wayland-[0-9]*$"' ||
    { cat "$work/mutter.log" >&2; exit 1; }
WAYLAND_DISPLAY="$(cd "$work" && ls wayland-* | grep -v '\.lock$' | head -n 1)"
export WAYLAND_DISPLAY
wait_for gdbus introspect --session --dest org.gnome.Mutter.RemoteDesktop \
    --object-path /org/gnome/Mutter/RemoteDesktop

export QT_QPA_PLATFORM=wayland VORNIK_COMPOSITOR=mutter
run_test "$work/mutter.log" "$@"
