#!/usr/bin/env bash
# Builds keldra and its two floor programs in a Release tree and measures them from outside, on a
# private Xvfb: start-up to the first painted window, peak memory, pause accuracy and CPU, each
# beside its reference. Not part of the test command: timings are measured here, never asserted.
#
#     bash bench/run-e2e-bench.sh [BUILD_FOLDER] [-- options of e2e_bench.py]
#
# With the option --pulse-server (before any --), it also starts a private PulseAudio server whose
# output is a null sink (Debian pulseaudio, pulseaudio-utils) and measures keldra through it too.
# The sink takes the format the pause measure mixes in (mono float at 4 x 44100 Hz), so the server
# passes the mix on unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench-e2e
pulse=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case $1 in
    --pulse-server) pulse=1 ;;
    *) build=$1 ;;
    esac
    shift
done
[ "${1:-}" = "--" ] && shift

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELDRA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target keldra keldra_files bench_floor_window bench_floor_cues

pulse_arguments=()
if [ -n "$pulse" ]; then
    # Only this benchmark needs a sound server, so the test command doesn't install one.
    if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
        sudo_cmd=()
        [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
            pulseaudio pulseaudio-utils
    fi
    pulse_folder=$(mktemp -d)
    mkdir -p "$pulse_folder/home" "$pulse_folder/runtime"
    HOME=$pulse_folder/home XDG_RUNTIME_DIR=$pulse_folder/runtime pulseaudio --daemonize=no \
        --exit-idle-time=-1 --disable-shm=yes -n --load="module-null-sink sink_name=bench rate=176400 channels=1 format=float32le" \
        --load="module-native-protocol-unix socket=$pulse_folder/native auth-anonymous=1" \
        >"$pulse_folder/log" 2>&1 &
    pulse_pid=$!
    trap 'kill "$pulse_pid" 2>/dev/null || true; rm -rf "$pulse_folder"' EXIT
    for _ in $(seq 100); do
        [ -S "$pulse_folder/native" ] && break
        sleep 0.05
    done
    pulse_arguments=(--pulse "unix:$pulse_folder/native")
fi
python3 bench/e2e_bench.py "$build/bin" "${pulse_arguments[@]}" "$@"
