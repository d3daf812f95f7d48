#!/usr/bin/env bash
# Builds the game with clang and libc++, the compiler and standard library of phone toolchains
# (warnings are errors), and runs every test with that build. GoogleTest comes from its Debian
# source package, built with libc++ here; the benchmarks are left out, since Debian's Google
# Benchmark is built against libstdc++ and cannot be linked into a libc++ build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libc++-dev libc++abi-dev googletest
jobs=${JOBS:-$(nproc)}
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
ctest --preset clang -j "$jobs"
