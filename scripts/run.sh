#!/usr/bin/env bash
# Installs what is missing, builds Vornik and starts it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

vornik_install_missing
vornik_configure_release
vornik_build "$vornik_release_dir" vornik
exec "$vornik_release_dir/ui/vornik" "$@"
