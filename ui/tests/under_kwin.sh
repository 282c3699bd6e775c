#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless KWin, KDE's compositor, with two
# virtual outputs of 1920 x 1080 side by side, in a D-Bus session of its own: the test types
# through KWin's fake-input protocol, as a user's keyboard would. Answers 77 (skipped) when a tool
# it needs is not installed.
#
#     under_kwin.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

for tool in kwin_wayland dbus-run-session gdbus; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
done
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "Skipped: Qt's Wayland platform (qt6-wayland) is not installed."
    exit 77
fi

if [ -z "${VORNIK_IN_KWIN_SESSION:-}" ]; then
    export VORNIK_IN_KWIN_SESSION=1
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

# Debian gives kwin_wayland a file capability, which a container refuses to run; a plain copy
# runs, and KWin knows itself by the end of its file name.
kwin="$work/kwin_wayland"
cp "$(command -v kwin_wayland)" "$kwin"

export XDG_RUNTIME_DIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config.d"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
unset DISPLAY WAYLAND_DISPLAY
# KWin offers fake input only to the programs a desktop file of theirs names it for; the test has
# none.
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$kwin" --virtual --width 1920 --height 1080 \
    --output-count 2 --socket wayland-vornik --no-lockscreen >"$work/kwin.log" 2>&1 &
pid=$!
wait_for test -S "$work/wayland-vornik" || { cat "$work/kwin.log" >&2; exit 1; }
wait_for gdbus introspect --session --dest org.kde.KWin --object-path /KWin ||
    { cat "$work/kwin.log" >&2; exit 1; }

export WAYLAND_DISPLAY=wayland-vornik QT_QPA_PLATFORM=wayland VORNIK_COMPOSITOR=kwin
# Under the sanitizers: whole stacks through the system's libraries, as under_sway.sh explains.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
status=0
"$@" || status=$?
[ "$status" -eq 0 ] || tail -n 20 "$work/kwin.log" >&2
exit "$status"
