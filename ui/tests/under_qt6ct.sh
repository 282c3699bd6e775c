#!/usr/bin/env bash
# Runs a test program as a user of a dark desktop runs Vornik: under Xvfb with openbox
# (under_xvfb.sh), through qt6ct's platform theme with its "darker" colour scheme and the Fusion
# style. Answers 77 (skipped) when qt6ct, or a tool under_xvfb.sh needs, is not installed.
#
#     under_qt6ct.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

scheme=/usr/share/qt6ct/colors/darker.conf

# Called back by under_xvfb.sh, once it has made the temporary configuration folder.
if [ "${1:-}" = --inside ]; then
    shift
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<END
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion
END
    export QT_QPA_PLATFORMTHEME=qt6ct
    exec "$@"
fi

if [ ! -f "$scheme" ] || ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" >/dev/null; then
    echo "Skipped: qt6ct is not installed (scripts/setup.sh installs it)."
    exit 77
fi
exec "$(dirname "${BASH_SOURCE[0]}")/under_xvfb.sh" "$0" --inside "$@"
