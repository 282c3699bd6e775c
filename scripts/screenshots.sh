#!/usr/bin/env bash
# Takes the pictures the software centres show, from the real program: the main window, the player
# view on a second screen and the battle list, over a battle in its third round. It starts its own
# X server with a window manager (ui/tests/under_xvfb.sh), so it runs anywhere, display or none.
#
#     scripts/screenshots.sh [PROGRAM [OUTPUT_FOLDER]]
#
# PROGRAM is the built vornik (build/release/ui/vornik by default); the pictures go to
# docs/screenshots by default, as main-window.png, player-view.png and battle-list.png.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${VORNIK_SHOOTING:-}" ]; then
    program="$(realpath "${1:-$root/build/release/ui/vornik}")"
    out="$(realpath -m "${2:-$root/docs/screenshots}")"
    for tool in rsvg-convert import python3; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
            exit 77
        }
    done
    mkdir -p "$out"
    VORNIK_SHOOTING=1 exec "$root/ui/tests/under_xvfb.sh" "${BASH_SOURCE[0]}" "$program" "$out"
fi

program="$1"
out="$2"
source "$root/ui/tests/wait_for.sh"
scratch="$(mktemp -d)"
pid=
finish() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap finish EXIT

# Portraits: a head and shoulders before a coloured ground, one colour a unit.
portrait() {
    cat >"$scratch/$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="240" height="300" viewBox="0 0 240 300">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="$2"/><stop offset="1" stop-color="$3"/></linearGradient></defs>
  <rect width="240" height="300" fill="url(#g)"/>
  <path d="M30 300 C30 220 70 200 120 200 C170 200 210 220 210 300 Z" fill="$4"/>
  <ellipse cx="120" cy="120" rx="62" ry="72" fill="$5"/>
  <circle cx="98" cy="110" r="7" fill="#1d1d1d"/><circle cx="142" cy="110" r="7" fill="#1d1d1d"/>
  <path d="M95 150 Q120 168 145 150" stroke="#7a2a1a" stroke-width="5" fill="none"/>
</svg>
SVG
    rsvg-convert "$scratch/$1.svg" -o "$scratch/$1.png"
}
portrait orc '#5d8f3a' '#24461a' '#3b2a1a' '#8fae6a'
portrait elira '#7aa3e6' '#2c3f8f' '#1f2a5c' '#f0d0a8'
portrait borin '#d9823f' '#6b3112' '#4a2c1b' '#e6c09a'
portrait troll '#6f7f78' '#2c3a36' '#2b2b2b' '#9aa58a'

# A battle in its third round: Borin acts, the skeleton is dead, the orcs share one roll.
python3 - "$scratch" >"$scratch/battle.vornik" <<'PY'
import base64, json, sys
folder = sys.argv[1]
names = ["orc", "elira", "borin", "troll"]
portraits = [{"width": 240, "height": 300,
              "png": base64.b64encode(open(f"{folder}/{n}.png", "rb").read()).decode()}
             for n in names]
def unit(name, base, d20, ini, damage, most, **extra):
    u = {"name": name, "damage": damage, "maxDamage": most,
         "dead": int(most > 0 and damage >= most), "baseIni": base, "d20": d20, "ini": ini,
         "tieRank": 0, "pc": 0}
    u.update(extra)
    return u
units = [
    unit("Orc 1", 2, 9, 11, 3, 15, portrait=0, group=1,
         conditions=[{"name": "Prone"}]),
    unit("Orc 2", 2, 9, 11, 0, 15, portrait=0, group=1),
    unit("Elira", 4, 17, 21, 0, 0, portrait=1, pc=1, tieRank=1,
         conditions=[{"name": "Blessed", "rounds": 3, "timing": "end", "timer": 2}]),
    unit("Borin", 1, 14, 15, 12, 0, portrait=2, pc=1),
    unit("Skeleton", 3, 18, 21, 13, 13),
    unit("Troll", 0, 6, 6, 20, 84, portrait=3,
         conditions=[{"name": "Stunned", "rounds": 1, "timing": "start", "timer": 5},
                     {"name": "Marked", "secret": 1}]),
]
json.dump({"format": "vornik-battle", "version": 1, "units": units,
           "initiativeOrder": [2, 4, 3, 0, 1, 5], "current": 3, "round": 3,
           "portraits": portraits}, sys.stdout)
PY

# Each window is found by its title, raised and given time to paint before it is taken.
window() {
    local id
    wait_for xdotool search --onlyvisible --pid "$pid" --name "$1"
    id="$(xdotool search --onlyvisible --pid "$pid" --name "$1" | tail -n 1)"
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || xdotool windowraise "$id"
    echo "$id"
}
settle() { sleep 1.5; }

"$program" "$scratch/battle.vornik" >"$scratch/vornik.log" 2>&1 &
pid=$!
main="$(window 'battle')"
settle
import -window "$main" "$out/main-window.png"

xdotool key --clearmodifiers ctrl+l
list="$(window 'Battle List')"
# Wide enough for the conditions column to read in full.
xdotool windowsize --sync "$list" 900 520 || true
settle
import -window "$list" "$out/battle-list.png"

# F5: the view opens full-screen on the monitor the main window is not on, the right-hand one.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F5
settle
import -window root -crop 1920x1080+1920+0 +repage "$out/player-view.png"
