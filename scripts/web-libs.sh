#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_mixer, Bullet, SQLite, Recast/Detour)
# with emscripten from their Debian source packages, once: each lands in its own folder under
# ~/.cache/ink-titans/web/<name>-<version> and is reused by every later build, from any clone.
# The machine's own apt sources are left alone: a private apt configuration in the cache adds
# source lines for the same suites. Prints the folder of each library, one a line.
set -euo pipefail
cache=${INK_WEB_CACHE:-"$HOME/.cache/ink-titans/web"}
jobs=${JOBS:-4}
export NODE_PATH=/usr/share/nodejs  # emcc's own JavaScript tools look for their modules there

log() { echo "$@" >&2; }

# --- apt, with the source lines of the machine's own suites, all of its state kept in the cache
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -qq)
apt_ready=""
private_apt() {
  if [ -z "$apt_ready" ]; then
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list.d/sources.list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt_dir/sources.list.d/sources.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    log "Reading the Debian source index (private apt configuration in $apt_dir)"
    apt-get "${apt_opts[@]}" update >&2
    apt_ready=1
  fi
}

# The version of a source package the private index offers (without the Debian epoch).
source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | sed -n 's/^Version: \(.*\)/\1/p' | head -n1 | sed 's/^[0-9]*://'
}

# Unpacks source package $1 (Debian patches applied) into $2 and prints the source folder.
unpack_source() {
  local pkg=$1 work=$2
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only "$pkg" >&2 2>/dev/null &&
     dpkg-source -x --no-check ./*.dsc src >&2)
  echo "$work/src"
}

emcmake_build() {
  local src=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

build_sdl2() {
  emcmake_build "$1" "$2" "$3" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_sdl2_mixer() {
  emcmake_build "$1" "$2" "$3" -DSDL2_DIR="$sdl2_prefix/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$sdl2_prefix" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

build_bullet() {
  emcmake_build "$1" "$2" "$3" -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
    -DUSE_SOFT_BODY_MULTI_BODY_DYNAMICS_WORLD=OFF -DENABLE_VHACD=OFF -DBUILD_EGL=OFF
}

build_recast() {
  emcmake_build "$1" "$2" "$3" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# SQLite's source tree makes its one-file amalgamation with host tools (a C compiler and tclsh);
# that file is then compiled for the browser, single-threaded and with the rollback journal only
# (a write-ahead log needs shared memory, which a page's file system only imitates).
build_sqlite() {
  local src=$1 build=$2 prefix=$3
  mkdir -p "$build" && (cd "$build" && "$src/configure" >&2 && make sqlite3.c >&2)
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DQS=0 -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

# name, source package, build function
libraries=(
  "sdl2 libsdl2 build_sdl2"
  "sdl2-mixer libsdl2-mixer build_sdl2_mixer"
  "bullet bullet build_bullet"
  "sqlite sqlite3 build_sqlite"
  "recast recastnavigation build_recast"
)

mkdir -p "$cache"
sdl2_prefix=""
for entry in "${libraries[@]}"; do
  read -r name pkg build <<<"$entry"
  # A library already built is found without asking apt anything.
  prefix=$(find "$cache" -maxdepth 1 -type d -name "$name-[0-9]*" -exec test -f '{}/.built' ';' -print | sort | tail -n1)
  if [ -z "$prefix" ]; then
    private_apt
    version=$(source_version "$pkg")
    [ -n "$version" ] || { log "No Debian source package $pkg found"; exit 1; }
    prefix=$cache/$name-$version
    log "Building $name $version for the browser into $prefix"
    start=$SECONDS
    work=$cache/work/$name
    src=$(unpack_source "$pkg" "$work")
    rm -rf "$prefix"
    "$build" "$src" "$work/build" "$prefix"
    touch "$prefix/.built"
    rm -rf "$work"
    log "Built $name in $((SECONDS - start)) s"
  fi
  [ "$name" = sdl2 ] && sdl2_prefix=$prefix
  echo "$prefix"
done
