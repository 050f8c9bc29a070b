#!/usr/bin/env bash
# Builds the Debian package of the program from this tree: installs what the build needs, makes a
# Release build without the tests, and lets CPack lay out `cmake --install` into a .deb that
# declares the Debian packages it runs on. Prints the path of the package.
#
#   bash tools/package.sh [build folder]      (default: build/package)
#   sudo apt-get install ./build/package/keldra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/package}
jobs=${KELDRA_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELDRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"
# Only the package of this version is left, so the line below names one file.
rm -f "$build"/keldra_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
realpath "$build"/keldra_*.deb
