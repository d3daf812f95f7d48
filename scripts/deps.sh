#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need; only those that are missing.
# Further package names on the command line are installed with them (scripts/check-portable.sh).
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  libsqlite3-dev libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev
  libsdl2-dev libsdl2-mixer-dev libgl-dev libegl-dev libegl1-mesa-dev libgles-dev libgl1-mesa-dri
  libbullet-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  glslang-tools
  file dpkg-dev desktop-file-utils appstream lintian groff-base fonts-dejavu-core
  "$@"
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
