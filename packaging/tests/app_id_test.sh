#!/usr/bin/env bash
# The window's Wayland app id must be the desktop entry's name, or a desktop shows the running
# program apart from its launcher, with a generic icon. Starts the built program under a headless
# sway and reads the app id sway knows the window by.
#
#     app_id_test.sh PROGRAM APP_ID
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$1"
app_id="$2"

if [ -z "${VORNIK_UNDER_SWAY:-}" ]; then
    # Under sway the check runs as nobody, who may not reach the build: both go to a shared copy.
    copy="$(mktemp -d)"
    trap 'rm -rf "$copy"' EXIT
    chmod 755 "$copy"
    install -m 755 "$program" "$copy/vornik"
    install -m 755 "${BASH_SOURCE[0]}" "$copy/app_id_test.sh"
    status=0
    VORNIK_UNDER_SWAY=1 "$root/ui/tests/under_sway.sh" "$copy/app_id_test.sh" "$copy/vornik" \
        "$app_id" || status=$?
    exit "$status"
fi

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    tree="$(swaymsg -t get_tree)"
    grep -q '"app_id": "' <<<"$tree" && break
    sleep 0.2
done
ids="$(grep -o '"app_id": "[^"]*"' <<<"$tree" | sort -u)"
if [ "$ids" != "\"app_id\": \"$app_id\"" ]; then
    echo "FAIL: the windows' app ids are not $app_id:"
    echo "${ids:-(no window)}"
    exit 1
fi
echo "The window's app id is $app_id."
