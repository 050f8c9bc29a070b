#!/usr/bin/env bash
# Builds the asset generator and regenerates the contact sheet of every picture and the table of
# every sound in docs/. Usage: tools/make-docs.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/docs}
if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" >/dev/null
else
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target keldra_assetgen --parallel "$(nproc)"
"$build/tools/assetgen/keldra-assetgen" --docs docs
echo "Wrote docs/contact-sheet.png and docs/sounds.md"
