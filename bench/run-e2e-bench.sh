#!/usr/bin/env bash
# Builds keldra and its two floor programs in a Release tree and measures them from outside, on a
# private Xvfb: start-up to the first painted window, peak memory, pause accuracy and CPU, each
# beside its reference. Not part of the test command: timings are measured here, never asserted.
#
#     bash bench/run-e2e-bench.sh [BUILD_FOLDER] [-- options of e2e_bench.py]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/bench-e2e
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    build=$1
    shift
fi
[ "${1:-}" = "--" ] && shift

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELDRA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target keldra keldra_files bench_floor_window bench_floor_cues
python3 bench/e2e_bench.py "$build/bin" "$@"
