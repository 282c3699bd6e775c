#!/usr/bin/env bash
# Fuzzes the battle file and the recovery file for a bounded time under AddressSanitizer and
# UndefinedBehaviorSanitizer: the battle-file reader on any bytes, starting from the files the
# tests write, with every battle it accepts played on in the roster; the round trip of battles the
# roster makes, saved and read back; and the recovery-file reader on any bytes, starting from the
# recovery files the tests write, with every state it accepts written back and read again.
# Fails on any finding and keeps the input that caused it. Usage: fuzz.sh [seconds] (default 60),
# the battle-file reader's time; the round trip and the recovery reader get half of it each.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

seconds="${1:-60}"
roundtrip_seconds=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))
vornik_install_missing

# The seeds come from the normal build's tests.
vornik_configure_release
vornik_build "$vornik_release_dir" battle_file_tests recovery_tests
seeds="$vornik_release_dir/battle_file_seeds"
"$vornik_release_dir/battle_file/tests/battle_file_tests" --gtest_filter='BattleFile.WritesTheFuzzerSeeds' >/dev/null
recovery_seeds="$vornik_release_dir/recovery_seeds"
"$vornik_release_dir/recovery/tests/recovery_tests" --gtest_filter='RecoveryFuzzerSeeds.AreWritten' >/dev/null

echo "== Fuzz build"
vornik_configure_fuzz
vornik_build "$vornik_fuzz_dir" battle_file_fuzzer battle_roundtrip_fuzzer recovery_fuzzer

# Qt is built without frame pointers, so the quick unwinding of an allocation's stack that
# passes through it picks up whatever its frames hold: nearly every allocation Qt makes gets a
# stack never seen before, and AddressSanitizer keeps every stack it has seen, for good. Two frames
# (the allocator and its caller) are always real ones, and keep the fuzzers' memory flat however
# long they run; the place of a fault is still reported whole. To see more of the stacks of a
# finding, run the target on it with ASAN_OPTIONS=malloc_context_size=30. An input allocates a
# few megabytes at most, so a quarantine of 64 MB still holds everything it freed.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:malloc_context_size=2:quarantine_size_mb=64
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$vornik_root/scripts/lsan.supp:print_suppressions=0"

# run_fuzzer <folder>/<target> <seconds> <what to do with a finding> [inputs and options...]
# Each target has its own corpus, which grows between runs, and its own folder of findings. Its
# memory stays far below the limit, which makes a growth that a long run would show a finding.
run_fuzzer() {
    local folder="${1%/*}" target="${1##*/}" time="$2" advice="$3"
    shift 3
    local corpus="$vornik_fuzz_dir/${target%_fuzzer}_corpus"
    local findings="$vornik_fuzz_dir/${target%_fuzzer}_findings"
    mkdir -p "$corpus" "$findings"
    if ! "$vornik_fuzz_dir/$folder/$target" "$corpus" "$@" -max_total_time="$time" \
        -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$findings/" -print_final_stats=1; then
        echo "The fuzzer found a fault. $advice"
        echo "The input is in $findings."
        exit 1
    fi
}

# Each target, on its seeds and a few inputs made from them, ends cleanly every time: a fault in
# what it leaves for exit shows only now and then. An input that fails is kept with the findings.
runs_to_the_end() {
    local binary="$vornik_fuzz_dir/$1"
    shift
    local findings="$vornik_fuzz_dir/${binary##*/}"
    findings="${findings%_fuzzer}_findings"
    local scratch
    scratch="$(mktemp -d)"
    mkdir -p "$findings"
    for run in $(seq 20); do
        if ! "$binary" "$scratch" "$@" -runs=50 -seed="$run" -artifact_prefix="$findings/" \
            >"$scratch.log" 2>&1; then
            cat "$scratch.log"
            echo "Run $run of 20 of ${binary##*/} did not end cleanly."
            rm -rf "$scratch" "$scratch.log"
            exit 1
        fi
    done
    rm -rf "$scratch" "$scratch.log"
}
echo "== Each fuzz target runs to its end, 20 times"
runs_to_the_end battle_file/fuzz/battle_file_fuzzer "$seeds"
runs_to_the_end battle_file/fuzz/battle_roundtrip_fuzzer
runs_to_the_end recovery/fuzz/recovery_fuzzer "$recovery_seeds"

# The seeds and every kept regression case start each run of the reader. The limit on an input's
# length is above every seed (the tests check that), so none reaches the reader cut short.
echo "== Fuzzing the battle-file reader for ${seconds} s"
run_fuzzer battle_file/fuzz/battle_file_fuzzer "$seconds" \
    "Copy the input into battle_file/tests/regressions/ so the tests keep reading it, then fix the reader." \
    "$seeds" "$vornik_root/battle_file/tests/regressions" \
    -dict="$vornik_root/battle_file/fuzz/battle_file.dict" -max_len=65536

echo "== Fuzzing the round trip of battles for ${roundtrip_seconds} s"
run_fuzzer battle_file/fuzz/battle_roundtrip_fuzzer "$roundtrip_seconds" \
    "Rebuild the battle it describes as a case of the battle-file tests, then fix the writer or the reader."

echo "== Fuzzing the recovery-file reader for ${roundtrip_seconds} s"
run_fuzzer recovery/fuzz/recovery_fuzzer "$roundtrip_seconds" \
    "Make it a case of the recovery tests, then fix the reader or the writer." \
    "$recovery_seeds" -dict="$vornik_root/recovery/fuzz/recovery_file.dict" -max_len=65536

echo "The fuzzers found nothing."
