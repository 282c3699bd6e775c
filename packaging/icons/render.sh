#!/usr/bin/env bash
# Renders the fixed-size icons from the scalable one. The PNGs are kept in the repository, so a
# build needs no SVG renderer; run this again after changing the SVG.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "$here/org.vornik.Vornik-$size.png" \
        "$here/org.vornik.Vornik.svg"
done
