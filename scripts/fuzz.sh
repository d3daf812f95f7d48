#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for the given number of seconds
# (default 60), one after the other on one core. The corpus grows in build/fuzz/corpus/<target>,
# seeded from the shipped content; a crash is kept in build/fuzz/artifacts/ and stops the run.
#   scripts/fuzz.sh [seconds per target] [target ...]
# With --replay it builds the targets with the default compiler instead (build/fuzz-replay) and
# runs each once on its seeds and on any corpus a fuzzing run left: the test script's check that
# the targets still build and every kept input still passes.
#   scripts/fuzz.sh --replay
set -euo pipefail
cd "$(dirname "$0")/.."
replay=0
if [ "${1:-}" = --replay ]; then
  replay=1
  shift
fi
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content_reader_fuzz player_record_fuzz)

if [ "$replay" -eq 0 ] && ! command -v clang++ >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang
fi
if [ "$replay" -eq 1 ]; then
  out=build/fuzz-replay
  cmake -S fuzz -B "$out" -DINK_FUZZ_REPLAY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$out" -j "$(nproc)" >/dev/null
else
  out=build/fuzz
  cmake -S fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$out" -j 2 >/dev/null
fi

seed() {
  local corpus="$1" target="$2"
  [ -n "$(ls -A "$corpus" 2>/dev/null)" ] && return
  mkdir -p "$corpus"
  if [ "$target" = content_reader_fuzz ]; then
    # The first byte picks the file in index order; each shipped file seeds its own slot.
    local i=0
    while read -r file; do
      { printf "\\$(printf '%03o' "$i")"; cat "assets/$file"; } >"$corpus/seed-$i"
      i=$((i + 1))
    done < <(cd assets && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  else
    cp assets/player.json "$corpus/seed-shipped"
    printf '%s' '{"LevelForOpenNewWeapon":2,"LevelStartProgressForOpenNewWeapon":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[{"costMultiply":20,"stepUpgrade":0.1,"upgradeLevel":1,"upgradeCost":110}],"allLevelComplete":false,"money":500}' >"$corpus/seed-stored"
  fi
}

if [ "$replay" -eq 1 ]; then
  shopt -s nullglob  # an emptied corpus folder adds nothing
  for t in "${targets[@]}"; do
    seed "$out/corpus/$t" "$t"
    inputs=("$out/corpus/$t"/*)
    [ -d "build/fuzz/corpus/$t" ] && inputs+=("build/fuzz/corpus/$t"/*)
    printf '%s\0' "${inputs[@]}" | xargs -0 "$out/$t" >/dev/null 2>"$out/$t.log" || {
      echo "$t failed on a kept input; see $out/$t.log"
      exit 1
    }
    echo "$t: ${#inputs[@]} inputs replayed"
  done
  exit 0
fi

mkdir -p "$out/artifacts"
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  seed "$corpus" "$t"
  echo "Fuzzing $t for $seconds s"
  "$out/$t" "$corpus" -max_total_time="$seconds" -max_len=65536 -len_control=0 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/artifacts/$t-" -print_final_stats=1 2>"$out/$t.log" || {
    echo "$t found a fault; see $out/$t.log and $out/artifacts/"
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$out/$t.log" | tail -2
done
