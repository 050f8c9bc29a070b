#!/usr/bin/env bash
# Builds keldra-cli for 64-bit Windows from this tree and packs it with its manual as text into a
# zip: installs what the cross build needs, makes a Release build without the tests, and lets CPack
# lay out `cmake --install`. Prints the path of the zip.
#
#   bash tools/package-windows.sh [build folder]      (default: build/package-windows)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/package-windows}
jobs=${KELDRA_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DKELDRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target keldra-cli keldra-cli-manual-text
# Only the package of this version is left, so the line below names one file.
rm -f "$build"/keldra-cli-*-windows-x86_64.zip
(cd "$build" && cpack -G ZIP >/dev/null)
realpath "$build"/keldra-cli-*-windows-x86_64.zip
