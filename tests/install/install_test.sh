#!/bin/sh
# An installed game runs from anywhere: installs the build into a temporary prefix, then from a
# folder outside the source tree checks that it finds the installed content by itself, plays one
# level headless with the built-in player, and names its version in --version and in its log.
# Usage: install_test.sh BUILD_DIR WORK_DIR VERSION
set -eu
build=$1 work=$2 version=$3
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/prefix" "$work/elsewhere"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
game="$work/prefix/games/ink-titans"
cd "$work/elsewhere"

out=$("$game" --version)
[ "$out" = "ink-titans $version" ] || fail "--version says: $out"

out=$("$game" --check-assets)
[ "$out" = "Content of $work/prefix/share/ink-titans/assets is valid." ] || fail "--check-assets says: $out"

# The installed game reads its content through the installed index: a file added after the build
# is named as one the game cannot see.
touch "$work/prefix/share/ink-titans/assets/titans/added-later.json"
out=$("$game" --check-assets 2>&1) && fail "a file missing from the index went unnoticed: $out"
echo "$out" | grep -qF "is not in the content index $work/prefix/share/ink-titans/assets/content.index" ||
  fail "--check-assets says: $out"
rm "$work/prefix/share/ink-titans/assets/titans/added-later.json"

"$game" --headless --autoplay --levels 1 --save-dir "$work/save" --report "$work/report.jsonl" >/dev/null \
  2>"$work/game.err" || fail "the game stopped with status $?: $(cat "$work/game.err")"
[ "$(wc -l <"$work/report.jsonl")" -eq 1 ] || fail "expected one finished level: $(cat "$work/report.jsonl")"
grep -q '"result":"win"' "$work/report.jsonl" || fail "the built-in player did not win: $(cat "$work/report.jsonl")"
first=$(head -n 1 "$work/save/ink-titans.log")
[ "$first" = "Ink Titans $version" ] || fail "the log starts with: $first"
[ -s "$work/save/settings.db" ] || fail "nothing was saved in $work/save"
rm -rf "$work"
echo "the installed game found its content and played a level"
