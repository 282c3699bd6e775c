#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless sway with two outputs side by side,
# HEADLESS-1 and HEADLESS-2, 1920 x 1080 each. sway refuses to run as root, so as root both sway
# and the program run as the unprivileged user nobody. Answers 77 (skipped) when a tool it needs is
# not installed.
#
#     under_sway.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"
need_tools sway swaymsg wtype
need_qt_wayland

start_private_run
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null 2>&1; then
        echo "Skipped: setpriv (util-linux) is not installed, and sway does not run as root."
        exit 77
    fi
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chown nobody:nogroup "$work"
fi

cat >"$work/config" <<'CONFIG'
output HEADLESS-1 resolution 1920x1080 position 0 0
output HEADLESS-2 resolution 1920x1080 position 1920 0
focus output HEADLESS-1
CONFIG

unset SWAYSOCK
WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway --config "$work/config" >"$work/sway.log" 2>&1 &
servers+=($!)
wait_for sh -c 'ls "$XDG_RUNTIME_DIR" | grep -q "^sway-ipc\..*\.sock$"' ||
    { cat "$work/sway.log" >&2; exit 1; }
SWAYSOCK="$(ls "$work"/sway-ipc.*.sock | head -n 1)"
WAYLAND_DISPLAY="$(cd "$work" && ls wayland-* | grep -v '\.lock$' | head -n 1)"
export SWAYSOCK WAYLAND_DISPLAY
wait_for "${as_user[@]}" swaymsg -t get_outputs
# A headless seat has no keyboard, and one that comes and goes with each typing takes the keyboard
# focus away from every window as it goes: this one stays for the whole run.
"${as_user[@]}" wtype -s 600000 >/dev/null 2>&1 &
servers+=($!)
wait_for sh -c "${as_user[*]} swaymsg -t get_inputs | grep -q '\"type\": \"keyboard\"'"

# As nobody, the program runs from a copy here, whatever the permissions on the way to the build.
program="$1"
shift
if [ ${#as_user[@]} -gt 0 ]; then
    install -m 755 "$program" "$work/$(basename "$program")"
    program="$work/$(basename "$program")"
fi

export QT_QPA_PLATFORM=wayland
run_test "$work/sway.log" "${as_user[@]}" "$program" "$@"
