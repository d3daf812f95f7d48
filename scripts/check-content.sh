#!/usr/bin/env bash
# Runs the content check of the built game on the shipped assets, when the game has content to check.
set -euo pipefail
build="$1"
cd "$(dirname "$0")/.."
if [ -d assets ] && [ -n "$(ls -A assets 2>/dev/null)" ]; then
  "$build/app/ink-titans" --check-assets --assets assets
fi
