# Sourced by run.sh and test.sh: installs whatever Vornik needs from Debian's packages and
# configures a build. Quick when everything is already there.

# The names are the same in Debian 13 and Debian 12. The fonts: Liberation for the cards, DejaVu for
# the tests of the player view, which draws in the desktop's font. librsvg2-common lets
# appstream-compose read the SVG icon; Debian 12 brought it in with others, Debian 13 does not.
VORNIK_PACKAGES=(cmake g++ make qt6-base-dev fonts-liberation2 fonts-dejavu-core libgtest-dev
    libbenchmark-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n python3
    desktop-file-utils appstream dpkg-dev
    clang libclang-rt-dev clang-format shared-mime-info qt6-wayland
    xvfb openbox xdotool dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    x11-utils x11-xserver-utils sway wtype mutter libglib2.0-bin qt6ct
    kwin-wayland plasma-wayland-protocols libwayland-bin libwayland-dev
    kwin-x11 xserver-xorg-core xserver-xorg-video-dummy
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd
    appstream-compose librsvg2-common lintian librsvg2-bin imagemagick libxxhash-dev
    qt6-httpserver-dev qt6-websockets-dev libqrencode-dev chromium chromium-driver python3-selenium
    iproute2 util-linux)

vornik_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

vornik_install_missing() {
    local missing=() p
    for p in "${VORNIK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing what Vornik needs: ${missing[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if [ "$(id -u)" -eq 0 ]; then
        "${apt[@]}" update -q && "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "${apt[@]}" update -q && sudo "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
    else
        echo "Vornik needs packages that only root can install. Run this as root, then try again:"
        echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
        return 1
    fi
}

# The two builds: the normal one, which also serves the run command, and the sanitizer one.
vornik_release_dir="$vornik_root/build/release"
vornik_sanitize_dir="$vornik_root/build/sanitize"

# Warnings are errors only where VORNIK_WERROR=ON asks for it, as the test command does.
vornik_configure_release() {
    cmake -S "$vornik_root" -B "$vornik_release_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVORNIK_WERROR="${VORNIK_WERROR:-OFF}" >/dev/null
}

vornik_configure_sanitize() {
    cmake -S "$vornik_root" -B "$vornik_sanitize_dir" -DCMAKE_BUILD_TYPE=Debug \
        -DVORNIK_SANITIZE=ON -DVORNIK_BENCHMARKS=OFF -DVORNIK_WERROR="${VORNIK_WERROR:-OFF}" \
        >/dev/null
}

# The fuzz targets: clang with libFuzzer, in a build of their own that leaves the others alone.
vornik_fuzz_dir="$vornik_root/build/fuzz"

vornik_configure_fuzz() {
    CC=clang CXX=clang++ cmake -S "$vornik_root" -B "$vornik_fuzz_dir" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNIK_FUZZ=ON -DVORNIK_TESTS=OFF \
        -DVORNIK_BENCHMARKS=OFF -DVORNIK_WERROR="${VORNIK_WERROR:-OFF}" >/dev/null
}

# Every source as clang-format writes it. The sources are kept in the forms on which Debian 13's
# clang-format (19) and Debian 12's (14) agree, so the check passes with either.
vornik_check_format() {
    (cd "$vornik_root" &&
        find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
            \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror)
}

# vornik_build <build dir> [targets...]
vornik_build() {
    local dir="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
