#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless sway with two outputs side by side,
# HEADLESS-1 and HEADLESS-2, 1920 x 1080 each. sway refuses to run as root, so as root both sway
# and the program run as the unprivileged user nobody. Answers 77 (skipped) when a tool it needs is
# not installed.
#
#     under_sway.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

for tool in sway swaymsg wtype; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
done
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "Skipped: Qt's Wayland platform (qt6-wayland) is not installed."
    exit 77
fi

work="$(mktemp -d)"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null 2>&1; then
        echo "Skipped: setpriv (util-linux) is not installed, and sway does not run as root."
        exit 77
    fi
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chown nobody:nogroup "$work"
fi
chmod 700 "$work"
pid=""
keyboard=""
finish() {
    if [ -n "$keyboard" ]; then
        kill "$keyboard" 2>/dev/null || true
        wait "$keyboard" 2>/dev/null || true
    fi
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

cat >"$work/config" <<'CONFIG'
output HEADLESS-1 resolution 1920x1080 position 0 0
output HEADLESS-2 resolution 1920x1080 position 1920 0
focus output HEADLESS-1
CONFIG

export XDG_RUNTIME_DIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config.d"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway --config "$work/config" >"$work/sway.log" 2>&1 &
pid=$!
wait_for sh -c 'ls "$XDG_RUNTIME_DIR" | grep -q "^sway-ipc\..*\.sock$"' ||
    { cat "$work/sway.log" >&2; exit 1; }
SWAYSOCK="$(ls "$work"/sway-ipc.*.sock | head -n 1)"
WAYLAND_DISPLAY="$(cd "$work" && ls wayland-* | grep -v '\.lock$' | head -n 1)"
export SWAYSOCK WAYLAND_DISPLAY
wait_for "${as_user[@]}" swaymsg -t get_outputs
# A headless seat has no keyboard, and one that comes and goes with each typing takes the keyboard
# focus away from every window as it goes: this one stays for the whole run.
"${as_user[@]}" wtype -s 600000 >/dev/null 2>&1 &
keyboard=$!
wait_for sh -c "${as_user[*]} swaymsg -t get_inputs | grep -q '\"type\": \"keyboard\"'"

# As nobody, the program runs from a copy here, whatever the permissions on the way to the build.
program="$1"
shift
if [ ${#as_user[@]} -gt 0 ]; then
    install -m 755 "$program" "$work/$(basename "$program")"
    program="$work/$(basename "$program")"
fi

export QT_QPA_PLATFORM=wayland
# Under the sanitizers: whole stacks through the system's libraries, so that what Mesa's EGL
# driver keeps, which it unloads before the leak check, is still known by its loader's name.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
status=0
"${as_user[@]}" "$program" "$@" || status=$?
[ "$status" -eq 0 ] || tail -n 20 "$work/sway.log" >&2
exit "$status"
