#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and plays it in headless Chromium by touch
# (tests/web). Installs chromium, node and npm where they are missing, and the pinned
# puppeteer-core into tests/web/node_modules. INK_CHROMIUM names another Chromium to use.
set -euo pipefail
cd "$(dirname "$0")/.."
need=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
scripts/deps.sh "${need[@]}"
scripts/build-web.sh
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
cd tests/web
node --test browser.test.mjs
