#!/usr/bin/env bash
# Runs atspi_names.py against the program the way a screen reader meets it: on a private session
# bus with the accessibility bus of AT-SPI, on a private Xvfb, with OpenAL Soft mixing into nothing.
# Usage: run-atspi-test.sh PROGRAM SCRIPT. Exits 77 (skipped) when a piece of AT-SPI is missing.
set -euo pipefail

program=$1
script=$2

skip() {
    echo "SKIP: $*; install the packages of tools/install-deps.sh" >&2
    exit 77
}

find_bus_launcher() {
    local candidate
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
        /usr/lib/at-spi2/at-spi-bus-launcher; do
        [ -x "$candidate" ] && { echo "$candidate"; return 0; }
    done
    return 1
}

# The Python that has the AT-SPI bindings: the system one, even when another python3 comes first
# on the PATH.
find_python() {
    local candidate
    for candidate in python3 /usr/bin/python3; do
        if command -v "$candidate" >/dev/null 2>&1 \
            && "$candidate" -c "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi" \
                >/dev/null 2>&1; then
            command -v "$candidate"
            return 0
        fi
    done
    return 1
}

if [ "${KELDRA_INSIDE_SESSION:-}" != 1 ]; then
    command -v dbus-run-session >/dev/null || skip "dbus-run-session (package dbus-daemon) is missing"
    command -v dbus-send >/dev/null || skip "dbus-send (package dbus-bin) is missing"
    command -v Xvfb >/dev/null || skip "Xvfb (package xvfb) is missing"
    find_bus_launcher >/dev/null || skip "at-spi-bus-launcher (package at-spi2-core) is missing"
    find_python >/dev/null || skip "Python's AT-SPI bindings (gir1.2-atspi-2.0, python3-gi) are missing"
    [ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
    export KELDRA_INSIDE_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

pids=()
display_file=$(mktemp)
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -f "$display_file"
}
trap cleanup EXIT

# Without -noreset the server starts over whenever its last client leaves, as the accessibility
# bus launcher may just before the program connects, and the program then finds no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$display_file")
export DISPLAY

# The accessibility bus; the registry daemon is started on it when the program first asks. Until
# the launcher owns its name, a client asking for the bus would have the session bus start a second
# launcher, which races the first.
"$(find_bus_launcher)" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.05
done

export ALSOFT_DRIVERS=null
export QT_QPA_PLATFORM=xcb
# Qt otherwise waits for a desktop to announce that a screen reader is running.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Keeps Qt's note about a missing runtime folder out of the test's output.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# What the program keeps between runs (the journal of the evening, where the tool windows stood) in a
# folder of this run alone: never the tester's, nor one an earlier run left.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME
trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME"' EXIT

"$(find_python)" "$script" "$program"
