#!/usr/bin/env bash
# Builds the Debian package from the build and has lintian check it, as Debian's archive would.
# Every error and warning fails the test, but for the licence: the owner has not named one, so
# the copyright file cannot give a licence that Debian knows until one is chosen.
#
#     lintian_test.sh BUILD_DIR
set -euo pipefail
build="$1"
# Tags lintian may give for the licence, the only findings let through. Today's lintian takes
# "License: LicenseRef-proprietary" with its text as it is; a lintian that asks for a licence
# Debian knows names its tag here, and nothing else.
allowed=()
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
deb="$(find "$scratch" -maxdepth 1 -name '*.deb' | head -n 1)"
[ -n "$deb" ] || { cat "$scratch/cpack.log"; echo "FAIL: cpack made no .deb"; exit 1; }

# --tag-display-limit 0: every finding is listed, not the first few of each tag.
status=0
lintian --tag-display-limit 0 --display-level '>=warning' "$deb" >"$scratch/lintian.log" 2>&1 ||
    status=$?
cat "$scratch/lintian.log"
unexpected="$(grep -E '^[EW]: ' "$scratch/lintian.log" || true)"
for tag in "${allowed[@]}"; do
    unexpected="$(grep -vw -- "$tag" <<<"$unexpected" || true)"
done
if [ -n "$unexpected" ]; then
    echo "FAIL: lintian found what the package must not have:"
    echo "$unexpected"
    exit 1
fi
# A status of 2 or more is lintian failing to run, not a finding.
[ "$status" -le 1 ] || { echo "FAIL: lintian answered $status"; exit 1; }
echo "lintian passes $(basename "$deb") but for the licence."
