#!/usr/bin/env bash
# Builds the release and makes the Debian package of the game, ink-titans_<version>_amd64.deb,
# in build/package. Its desktop entry and metainfo are validated on the way.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"
desktop-file-validate build/release/packaging/*.desktop
appstreamcli validate --no-net build/release/packaging/*.metainfo.xml
mkdir -p build/package
cpack -G DEB --config build/release/CPackConfig.cmake -B build/package
rm -rf build/package/_CPack_Packages
deb=$(ls -t build/package/ink-titans_*_amd64.deb | head -n 1)
echo "Made $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
