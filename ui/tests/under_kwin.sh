#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless KWin, KDE's compositor, with two
# virtual outputs of 1920 x 1080 side by side, in a D-Bus session of its own: the test types
# through KWin's fake-input protocol, as a user's keyboard would. Answers 77 (skipped) when a tool
# it needs is not installed.
#
#     under_kwin.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
need_tools kwin_wayland dbus-run-session gdbus
need_qt_wayland

if [ -z "${VORNIK_IN_KWIN_SESSION:-}" ]; then
    export VORNIK_IN_KWIN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

start_private_run

# Debian gives kwin_wayland a file capability, which a container refuses to run; a plain copy
# runs, and KWin knows itself by the end of its file name.
kwin="$work/kwin_wayland"
cp "$(command -v kwin_wayland)" "$kwin"

# KWin offers fake input only to the programs a desktop file of theirs names it for; the test has
# none.
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$kwin" --virtual --width 1920 --height 1080 \
    --output-count 2 --socket wayland-vornik --no-lockscreen >"$work/kwin.log" 2>&1 &
servers+=($!)
wait_for test -S "$work/wayland-vornik" || { cat "$work/kwin.log" >&2; exit 1; }
wait_for gdbus introspect --session --dest org.kde.KWin --object-path /KWin ||
    { cat "$work/kwin.log" >&2; exit 1; }

export WAYLAND_DISPLAY=wayland-vornik QT_QPA_PLATFORM=wayland VORNIK_COMPOSITOR=kwin
run_test "$work/kwin.log" "$@"
