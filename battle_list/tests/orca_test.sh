#!/usr/bin/env bash
# What the screen reader itself says of the real program: runs Orca, speaking through
# speech-dispatcher and espeak-ng into ALSA's null device, beside `vornik` on an X server of the
# test's own, and drives both with real key presses from orca_test.py. Usage:
#     orca_test.sh PATH_TO_VORNIK
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../ui/tests/wait_for.sh"

need_tools Xvfb openbox xprop xdotool dbus-run-session orca speech-dispatcher \
    /usr/libexec/at-spi-bus-launcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng
/usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null || {
    echo "Skipped: python3-pyatspi or python3-speechd is not installed (scripts/setup.sh installs them)."
    exit 77
}

start_private_run

# No sound card here, and none wanted: espeak-ng's samples go to ALSA's null device.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
CONF

# Orca keeps its debug log in a buffer, so a line it has written may reach the file only much
# later; the test reads the log while Orca runs, so its own copy of the launcher writes each
# line through. That copy also goes by a name of its own and looks only for others of that name:
# Orca refuses to start beside any process of the user's named "orca", and its --replace and
# --setup end them.
sed -e "s/debug.debugFile = open(args.debug_file, 'w')/debug.debugFile = open(args.debug_file, 'w', buffering=1)/" \
    -e "s/setProcessName('orca')/setProcessName('orca-under-test')/" \
    -e "s/pgrep -u %s -x orca'/pgrep -u %s -x orca-under-test'/" /usr/bin/orca >"$work/orca"
[ "$(grep -c -e "buffering=1" -e "orca-under-test" "$work/orca")" -eq 3 ] || {
    echo "Orca's launcher has changed: the test can no longer make its own copy of it."
    exit 1
}

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
servers+=($!)
wait_for test -s "$work/display"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
servers+=($!)
# A window mapped before the window manager runs is never given the keyboard.
wait_for eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

export VORNIK="$program" ORCA_LAUNCHER="$work/orca" WORK="$work"
run_test "$work/vornik.log" dbus-run-session -- /usr/bin/python3 "$here/orca_test.py"
