#!/usr/bin/env bash
# Runs the test command inside a fresh minimal Debian of another release, made here with debootstrap
# from Debian's archive: the set-up then installs into it exactly what a new user's machine would
# get, and nothing this machine happens to have can hide a missing package.
#
#     scripts/in_debian.sh [--keep] [RELEASE [PARTS...]]
#
# RELEASE is a Debian code name (trixie, Debian 13, by default); PARTS are the test command's
# (normal by default: the normal build and every test of it). The new system lives in
# build/debian-RELEASE and is removed afterwards; with --keep it stays, and a later run with --keep
# uses it again, which saves the packages' download when trying things by hand. Needs root: it makes
# a chroot and namespaces.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

keep=0
if [ "${1:-}" = --keep ]; then
    keep=1
    shift
fi
release="${1:-trixie}"
[ $# -gt 0 ] && shift
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(normal)
case "$release" in
*[!a-z]* | "") echo "Not a Debian release's code name: $release" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "This makes a Debian system with debootstrap and runs it in namespaces of its own, which"
    echo "only root can do. Run it as root, or with sudo."
    exit 1
fi

system="$root/build/debian-$release"

# Inside a mount namespace of its own (the part below re-runs this script there), so that whatever
# it mounts goes when it ends, however it ends.
if [ -z "${VORNIK_IN_DEBIAN_NAMESPACE:-}" ]; then
    missing=()
    command -v debootstrap >/dev/null 2>&1 || missing+=(debootstrap)
    command -v ip >/dev/null 2>&1 || missing+=(iproute2)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
    # One run at a time for each system: a second would remove the first one's system under it.
    mkdir -p "$(dirname "$system")"
    exec 9>"$system.lock"
    if ! flock -n 9; then
        echo "Another run of scripts/in_debian.sh is using $system; try again once it ends." >&2
        exit 1
    fi
    # Whatever is mounted below the system belongs to someone else's run: never removed through.
    if grep -q " $system[/ ]" /proc/self/mountinfo; then
        echo "Something is mounted in $system; not touching it." >&2
        exit 1
    fi
    if [ "$keep" -eq 0 ] || ! [ -x "$system/usr/bin/apt-get" ]; then
        rm -rf --one-file-system "$system"
        echo "== Making a minimal Debian $release in $system"
        debootstrap --variant=minbase "$release" "$system" http://deb.debian.org/debian \
            >"$system.debootstrap.log" 2>&1 || {
            tail -n 30 "$system.debootstrap.log" >&2
            exit 1
        }
    fi
    status=0
    VORNIK_IN_DEBIAN_NAMESPACE=1 unshare --mount --propagation private -- \
        "$root/scripts/in_debian.sh" "$release" "${parts[@]}" || status=$?
    # Only out here, where nothing is mounted in it, is the system safe to remove.
    if [ "$keep" -eq 0 ]; then
        rm -rf --one-file-system "$system" "$system.debootstrap.log"
    fi
    exit "$status"
fi

# Other users must reach into it: the tests run sway as nobody.
chmod 755 "$system"
# Its root a mount of its own, as a system's root is: tools that make mount namespaces (unshare
# --mount-proc, which the tests use) refuse a root that is only a folder of another mount.
mount --bind "$system" "$system"
# /dev whole, with /dev/shm and /dev/pts, where the compositors allocate their buffers; a /run of
# its own, where the servers put their sockets.
mount --rbind /dev "$system/dev"
mount --make-rslave "$system/dev"
mount -t proc proc "$system/proc"
mount -t sysfs sysfs "$system/sys"
mount -t tmpfs -o mode=755 tmpfs "$system/run"
cp /etc/resolv.conf "$system/etc/resolv.conf"
# Services that packages start as they install would outlive the run.
printf '#!/bin/sh\nexit 101\n' >"$system/usr/sbin/policy-rc.d"
chmod 755 "$system/usr/sbin/policy-rc.d"

# The source as it stands, uncommitted changes too, without this machine's builds. A kept system
# keeps its own builds, which then only build again what changed.
mkdir -p "$system/vornik"
find "$system/vornik" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
if git -C "$root" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -C "$system/vornik" -xf -
else
    tar -C "$root" --exclude=./build -cf - . | tar -C "$system/vornik" -xf -
fi
chmod -R a+rX "$system/vornik"

# A new user's environment: nothing of this machine's but the language.
in_system=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
    TERM=dumb LANG="${LANG:-C.UTF-8}" chroot "$system")

echo "== Installing what Vornik needs into Debian $release"
"${in_system[@]}" bash -c 'source /vornik/scripts/setup.sh && vornik_install_missing' \
    >"$system/vornik-install.log" 2>&1 || {
    tail -n 40 "$system/vornik-install.log" >&2
    exit 1
}
"${in_system[@]}" sh -c '. /etc/os-release && echo "$PRETTY_NAME"'

# The tests then run without the network, in a network namespace of their own: X11's and Wayland's
# abstract sockets belong to a network namespace, and this machine's own displays must not meet the
# ones the tests start.
echo "== The test command in Debian $release: ${parts[*]}"
unshare --net -- sh -c 'ip link set lo up && exec "$@"' sh \
    "${in_system[@]}" /vornik/scripts/test.sh "${parts[@]}"
