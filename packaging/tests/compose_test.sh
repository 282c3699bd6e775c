#!/usr/bin/env bash
# Installs the build as a package would, under /usr in a scratch root, and composes the software
# centres' catalog from that tree, as a distribution's tools do. The component must come out whole:
# with its icons found and no error or warning that would drop it from the catalog.
#
#     compose_test.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
app_id="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
# The screenshots are published elsewhere: --no-net keeps compose from fetching them.
status=0
appstreamcli compose --no-net --no-color --print-report=full --origin=vornik \
    --result-root="$scratch/out" --hints-dir="$scratch/hints" "$scratch/root" \
    >"$scratch/report" 2>&1 || status=$?
cat "$scratch/report"
[ "$status" -eq 0 ] || { echo "FAIL: compose answered $status"; exit 1; }
if grep -Eq '^ *(E|W): ' "$scratch/report"; then
    echo "FAIL: compose found errors or warnings"
    exit 1
fi

catalog="$(find "$scratch/out" -name '*.xml.gz' | head -n 1)"
[ -n "$catalog" ] || { echo "FAIL: compose wrote no catalog"; exit 1; }
xml="$(gzip -dc "$catalog")"
grep -q "<id>$app_id</id>" <<<"$xml" || { echo "FAIL: $app_id is not in the catalog"; exit 1; }
# A cached icon in the catalog is the proof compose found ours at the sizes it needs.
grep -q '<icon type="cached"' <<<"$xml" || { echo "FAIL: the catalog has no cached icon"; exit 1; }
for size in 64x64 128x128; do
    find "$scratch/out" -path "*/icons/*/$size/*" -name '*.png' | grep -q . ||
        { echo "FAIL: no $size icon was exported"; exit 1; }
done
echo "The installed tree composes into a catalog with $app_id and its icons."
