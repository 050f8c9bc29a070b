#!/usr/bin/env bash
# Runs the libFuzzer targets of the sound and picture decoders for a bounded time each (default 60 s).
# An input that crashes a decoder is left in tests/fuzz/regressions, to be committed as a test case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDRA_FUZZ=ON >/dev/null
cmake --build build/fuzz --parallel "$(nproc)" --target WaveFuzzer BmpFuzzer

status=0
for fuzzer in WaveFuzzer BmpFuzzer; do
    corpus_name=$([ "$fuzzer" = WaveFuzzer ] && echo wave || echo bmp)
    work=$(mktemp -d)
    cp tests/fuzz/corpus/"$corpus_name"/* tests/fuzz/regressions/* "$work"/ 2>/dev/null || true
    echo "== $fuzzer for ${seconds}s"
    if ! build/fuzz/bin/"$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix=tests/fuzz/regressions/"$corpus_name"- "$work" 2>"$work.log"; then
        tail -n 40 "$work.log"
        echo "$fuzzer found a failing input: see tests/fuzz/regressions/" >&2
        status=1
    else
        grep -E 'stat::number_of_executed_units|cov:' "$work.log" | tail -n 2
    fi
    rm -rf "$work" "$work.log"
done
exit $status
