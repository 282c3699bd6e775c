#!/bin/sh
# Runs a test program in a network of its own with nothing but loopback, so whatever it serves or
# sends never reaches the machine's real network. Without root, a user namespace gives the rights.
if [ "$(id -u)" = 0 ]; then
    exec unshare --net sh -c 'ip link set lo up && exec "$@"' sh "$@"
fi
exec unshare --net --map-root-user sh -c 'ip link set lo up && exec "$@"' sh "$@"
