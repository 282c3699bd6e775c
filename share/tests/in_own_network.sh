#!/bin/sh
# Runs a test program in a network of its own with nothing but loopback, so whatever it serves or
# sends never reaches the machine's real network.
exec unshare --net sh -c 'ip link set lo up && exec "$@"' sh "$@"
