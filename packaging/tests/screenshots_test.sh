#!/usr/bin/env bash
# Takes the software centres' pictures from the built program and checks that each is a PNG of a
# painted window: big enough to show, and of more than a few colours, which an unpainted or black
# window is not. The pictures themselves are not compared; they change with every look.
#
#     screenshots_test.sh PROGRAM
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

status=0
"$root/scripts/screenshots.sh" "$1" "$scratch" || status=$?
[ "$status" -eq 0 ] || exit "$status"

failed=0
for name in main-window player-view battle-list; do
    file="$scratch/$name.png"
    if ! [ -s "$file" ] || [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
        echo "FAIL: $name.png is missing or not a PNG"
        failed=1
        continue
    fi
    read -r width height colours < <(identify -format '%w %h %k\n' "$file")
    echo "$name.png: ${width}x$height, $colours colours"
    if [ "$width" -lt 400 ] || [ "$height" -lt 250 ] || [ "$colours" -lt 16 ]; then
        echo "FAIL: $name.png does not look like a painted window"
        failed=1
    fi
done
exit "$failed"
