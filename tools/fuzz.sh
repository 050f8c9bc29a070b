#!/usr/bin/env bash
# Runs the libFuzzer targets for a bounded time each (default 60 s): the sound and picture decoders,
# and the readers of the files a player hands the program (a saved log as Open log… and keldra-cli
# verify read it, a roster as JSON and as CSV). They run side by side, as many at once as there are
# cores, each on one core. An input that crashes a target is left in tests/fuzz/regressions, to be
# committed as a test case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# Each fuzzer with its seed corpus and the longest input it makes.
fuzzers=(WaveFuzzer:wave:4096 BmpFuzzer:bmp:4096 LogJsonFuzzer:log-json:8192 RosterJsonFuzzer:roster-json:4096
         RosterCsvFuzzer:roster-csv:4096 VerifyFuzzer:verify:8192)
targets=()
for entry in "${fuzzers[@]}"; do targets+=("${entry%%:*}"); done

CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDRA_FUZZ=ON >/dev/null
cmake --build build/fuzz --parallel "$(nproc)" --target "${targets[@]}"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run() {
    local fuzzer=$1 corpus_name=$2 max_len=$3
    local work="$logs/$fuzzer"
    mkdir -p "$work"
    cp tests/fuzz/corpus/"$corpus_name"/* tests/fuzz/regressions/* "$work"/ 2>/dev/null || true
    if build/fuzz/bin/"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        -artifact_prefix=tests/fuzz/regressions/"$corpus_name"- "$work" 2>"$work.log"; then
        echo ok >"$work.status"
    else
        echo failed >"$work.status"
    fi
}

jobs_at_once=$(nproc)
for entry in "${fuzzers[@]}"; do
    IFS=: read -r fuzzer corpus_name max_len <<<"$entry"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
    run "$fuzzer" "$corpus_name" "$max_len" &
done
wait

status=0
for fuzzer in "${targets[@]}"; do
    echo "== $fuzzer for ${seconds}s"
    if [ "$(cat "$logs/$fuzzer.status")" = ok ]; then
        grep -E 'stat::number_of_executed_units|cov:' "$logs/$fuzzer.log" | tail -n 2
    else
        tail -n 40 "$logs/$fuzzer.log"
        echo "$fuzzer found a failing input: see tests/fuzz/regressions/" >&2
        status=1
    fi
done
exit $status
