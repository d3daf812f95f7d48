#!/usr/bin/env bash
# Builds the browser version into build/web/ (the page, ink-titans.js, .wasm and .data): installs
# what is missing (emscripten among it), builds the libraries for the browser once into
# ~/.cache/ink-titans/web (scripts/web-libs.sh), then the web preset. Serving is ./play --web.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh emscripten tcl dpkg-dev
export NODE_PATH=/usr/share/nodejs  # where emcc's JavaScript tools find their modules on Debian
jobs=${JOBS:-$(nproc)}
JOBS=$jobs scripts/web-libs.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "The browser build is in build/web/"
