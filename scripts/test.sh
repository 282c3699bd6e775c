#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build, and a Debug
# build under AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes.
#
#     scripts/test.sh [normal] [sanitize] [fuzz]
#
# Names only the parts to run; all three by default.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(normal sanitize fuzz)
for part in "${parts[@]}"; do
    case "$part" in
    normal | sanitize | fuzz) ;;
    *) echo "Not a part of the test command: $part (normal, sanitize or fuzz)" >&2; exit 2 ;;
    esac
done
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

vornik_install_missing

# The code is held to a warning-free build here and in CI.
export VORNIK_WERROR=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
lsan_supp="$vornik_root/scripts/lsan.supp"
export LSAN_OPTIONS="suppressions=$lsan_supp:print_suppressions=0"

jobs="$(nproc)"

if wants normal; then
    echo "== Formatting"
    vornik_check_format
    echo "== Normal build"
    vornik_configure_release
    vornik_build "$vornik_release_dir"
    ctest --test-dir "$vornik_release_dir" --output-on-failure --parallel "$jobs" --timeout 300
fi

if wants sanitize; then
    echo "== Sanitizer build"
    vornik_configure_sanitize
    vornik_build "$vornik_sanitize_dir"
    ctest --test-dir "$vornik_sanitize_dir" --output-on-failure --parallel "$jobs" --timeout 300
fi

if wants fuzz; then
    echo "== Fuzzing"
    "$vornik_root/scripts/fuzz.sh" 60
fi
echo "Passed: ${parts[*]}."
