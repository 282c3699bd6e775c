#!/usr/bin/env bash
# Fuzzes the battle-file reader for a bounded time under AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from the files the tests write. Fails on any finding and
# keeps the input that caused it. Usage: fuzz.sh [seconds] (default 60).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

seconds="${1:-60}"
vornik_install_missing

# The seeds come from the normal build's tests.
vornik_configure_release
vornik_build "$vornik_release_dir" battle_file_tests
seeds="$vornik_release_dir/battle_file_seeds"
"$vornik_release_dir/battle_file/tests/battle_file_tests" --gtest_filter='BattleFile.WritesTheFuzzerSeeds' >/dev/null

echo "== Fuzz build"
vornik_configure_fuzz
vornik_build "$vornik_fuzz_dir" battle_file_fuzzer

# The corpus grows between runs; the seeds and every kept regression case start each run.
corpus="$vornik_fuzz_dir/battle_file_corpus"
findings="$vornik_fuzz_dir/battle_file_findings"
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$vornik_root/scripts/lsan.supp:print_suppressions=0"
echo "== Fuzzing the battle-file reader for ${seconds} s"
if ! "$vornik_fuzz_dir/battle_file/fuzz/battle_file_fuzzer" "$corpus" "$seeds" \
    "$vornik_root/battle_file/tests/regressions" \
    -dict="$vornik_root/battle_file/fuzz/battle_file.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" -print_final_stats=1; then
    echo "The fuzzer found a fault. Copy the input from $findings into"
    echo "battle_file/tests/regressions/ so the tests keep reading it, then fix the reader."
    exit 1
fi
echo "The fuzzer found nothing."
