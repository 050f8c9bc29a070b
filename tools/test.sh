#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once plainly, once under
# AddressSanitizer and UBSan. Starts its own X server for the tests that need a display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=$(nproc)

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    display=:97
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
# No sound card is needed: OpenAL Soft mixes into nothing unless a test asks for its file output.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

echo "== build and test"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKELDRA_WERROR=ON -DKELDRA_BUILD_BENCH=ON >/dev/null
cmake --build build/test --parallel "$jobs"
ctest --test-dir build/test --output-on-failure --parallel "$jobs"

# Everything that needs neither Qt nor OpenAL, built for Windows and tested under Wine; keldra-cli.exe
# must print byte for byte what the build above prints.
echo "== cross-build for Windows and test under Wine"
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Debug \
    -DKELDRA_WERROR=ON "-DKELDRA_NATIVE_CLI=$PWD/build/test/bin/keldra-cli" >/dev/null
cmake --build build/windows --parallel "$jobs"
# One test at a time: Wine's server, with a dozen test programs starting and ending side by side in
# one prefix, has been seen to crash and leave every later test hanging.
wine_prefix=$PWD/build/windows/wine-prefix
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; WINEPREFIX=$wine_prefix /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir build/windows --output-on-failure --timeout 300
# The zip a Windows player gets holds the program and its manual as text.
(cd build/windows && cpack -G ZIP >/dev/null)
unzip -Z1 build/windows/keldra-cli-*-windows-x86_64.zip | sort | tr '\n' ' ' \
    | grep -qx 'keldra-cli-[0-9.]*-windows-x86_64/keldra-cli.exe keldra-cli-[0-9.]*-windows-x86_64/keldra-cli.txt '
# The Wine server of the tests' prefix would otherwise run on.
WINEPREFIX=$wine_prefix /usr/lib/wine/wineserver -k 2>/dev/null || true

# The end-to-end suite times a real user's clicks against the real program; it runs in the plain
# build above, and the sanitizers watch the same code through the unit and GUI suites.
echo "== build and test under AddressSanitizer and UBSan"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKELDRA_WERROR=ON -DKELDRA_SANITIZE=ON >/dev/null
cmake --build build/sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs" --exclude-regex '^e2e[.]'

echo "== fuzz the file decoders"
bash tools/fuzz.sh "${KELDRA_FUZZ_SECONDS:-60}"
