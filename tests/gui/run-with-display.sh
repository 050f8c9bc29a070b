#!/usr/bin/env bash
# Runs a test program on an X server of its own (so tests can run side by side and can't disturb a
# desktop) with OpenAL Soft mixing into nothing.
set -euo pipefail

display_file=$(mktemp)
# What the program keeps between runs (the journal of the evening, where the tool windows stood) in a
# folder of this run alone: never the tester's, nor one an earlier run left.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"; rm -rf "$XDG_STATE_HOME"' EXIT

# Xvfb writes its display number once it accepts connections.
for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$display_file")
export DISPLAY
export ALSOFT_DRIVERS=null
export QT_QPA_PLATFORM=xcb

status=0
"$@" || status=$?
exit "$status"
