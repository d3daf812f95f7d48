#!/usr/bin/env bash
# Builds the game with Debian's hardening flags (dpkg-buildflags) in a build of its own, and makes
# its Debian package, ink-titans_<version>_amd64.deb, in build/package. Its desktop entry and
# metainfo are validated on the way, and lintian must find no error in the package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
# Only what the package holds is built; the tests and benchmarks are not part of it.
cmake --preset release -B build/deb -DINK_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build/deb -j "${JOBS:-$(nproc)}" --target ink-titans content_index ink_icon ink_docs
desktop-file-validate build/deb/packaging/*.desktop
appstreamcli validate --no-net build/deb/packaging/*.metainfo.xml
mkdir -p build/package
cpack -G DEB --config build/deb/CPackConfig.cmake -B build/package
rm -rf build/package/_CPack_Packages
deb=$(ls -t build/package/ink-titans_*_amd64.deb | head -n 1)
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "Made $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends
