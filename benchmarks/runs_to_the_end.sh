#!/bin/sh
# Runs a benchmark program again and again, each benchmark as briefly as it lets itself be run,
# and fails on the first run that does not end cleanly: a crash at exit, a status other than 0 or
# a benchmark that stopped with an error. A fault of the heap shows only now and then, so one
# run proves little; glibc fills what is allocated and freed, so that memory used after its
# release is more likely to show. The programs get a home of their own, since some start the
# real program, which keeps settings and recovery files there.
#
#     runs_to_the_end.sh PROGRAM RUNS
set -u
program="$1"
runs="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
output="$home/output"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home"
export MALLOC_PERTURB_=165
run=1
while [ "$run" -le "$runs" ]; do
    "$program" --benchmark_min_time=0.001 >"$output" 2>&1
    status=$?
    if [ "$status" -ne 0 ] || grep -q 'ERROR OCCURRED' "$output"; then
        cat "$output"
        echo "Run $run of $runs of $(basename "$program") did not end cleanly (status $status)."
        exit 1
    fi
    run=$((run + 1))
done
echo "$(basename "$program") ran to the end $runs times."
