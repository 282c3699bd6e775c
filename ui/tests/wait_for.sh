# Sourced by the wrappers that start a window system for the tests.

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
