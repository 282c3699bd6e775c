# Sourced by the wrappers that start a window system for the tests: the steps they all take.

# Waits up to a minute for a command to succeed, asking every tenth of a second.
wait_for() {
    local tries=600
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "Gave up waiting for: $*" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Answers 77 (skipped) unless every tool named is installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
            exit 77
        fi
    done
}

# Answers 77 (skipped) unless Qt can be a native Wayland client here.
need_qt_wayland() {
    if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
        echo "Skipped: Qt's Wayland platform (qt6-wayland) is not installed."
        exit 77
    fi
}

# A private folder for the run in $work, gone at exit with every process in $servers; the
# user's folders point into it, and no display of the caller's is inherited.
servers=()
start_private_run() {
    work="$(mktemp -d)"
    chmod 700 "$work"
    trap end_private_run EXIT
    export XDG_RUNTIME_DIR="$work" HOME="$work" XDG_CONFIG_HOME="$work/config.d"
    export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
    unset DISPLAY WAYLAND_DISPLAY
}
end_private_run() {
    # The last started first: a client goes before its server.
    local i
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        kill "${servers[i]}" 2>/dev/null || true
        wait "${servers[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}

# Runs the test program and answers its status; a failure shows the end of the server's log.
#     run_test LOG COMMAND [ARGUMENTS...]
run_test() {
    local log="$1" status=0
    shift
    # Under the sanitizers: whole stacks through the system's libraries, so that what Mesa's EGL
    # driver keeps, which it unloads before the leak check, is still known by its loader's name.
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    fi
    "$@" || status=$?
    [ "$status" -eq 0 ] || tail -n 20 "$log" >&2
    exit "$status"
}
