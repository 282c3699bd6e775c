#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build, and a Debug
# build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

vornik_install_missing

# The code is held to a warning-free build here and in CI.
export VORNIK_WERROR=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
lsan_supp="$vornik_root/scripts/lsan.supp"
export LSAN_OPTIONS="suppressions=$lsan_supp:print_suppressions=0"

jobs="$(nproc)"

echo "== Normal build"
vornik_configure_release
vornik_build "$vornik_release_dir"
ctest --test-dir "$vornik_release_dir" --output-on-failure --parallel "$jobs" --timeout 300

echo "== Sanitizer build"
vornik_configure_sanitize
vornik_build "$vornik_sanitize_dir"
ctest --test-dir "$vornik_sanitize_dir" --output-on-failure --parallel "$jobs" --timeout 300

echo "== Fuzzing"
"$vornik_root/scripts/fuzz.sh" 60
echo "All tests passed in both builds, and the fuzzers found nothing."
