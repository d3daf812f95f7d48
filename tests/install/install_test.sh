#!/bin/sh
# An installed game runs from anywhere: installs the build into a temporary prefix, then from a
# folder outside the source tree checks that it finds the installed content by itself, plays one
# level headless with the built-in player, and names its version in --version and in its log.
# Usage: install_test.sh BUILD_DIR WORK_DIR VERSION
set -eu
build=$1 work=$2 version=$3
rm -rf "$work"
mkdir -p "$work/prefix" "$work/elsewhere"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
game="$work/prefix/bin/ink-titans"
cd "$work/elsewhere"

test "$("$game" --version)" = "ink-titans $version"

expected="Content of $work/prefix/share/ink-titans/assets is valid."
out=$("$game" --check-assets)
[ "$out" = "$expected" ] || { echo "expected: $expected"; echo "got: $out"; exit 1; }

"$game" --headless --autoplay --levels 1 --save-dir "$work/save" --report "$work/report.jsonl" >/dev/null
[ "$(wc -l < "$work/report.jsonl")" -eq 1 ] || { echo "expected one finished level:"; cat "$work/report.jsonl"; exit 1; }
grep -q '"result":"win"' "$work/report.jsonl" || { echo "the built-in player did not win:"; cat "$work/report.jsonl"; exit 1; }
test "$(head -n 1 "$work/save/ink-titans.log")" = "Ink Titans $version"
test -s "$work/save/settings.db"
rm -rf "$work"
echo "installed game runs from $work/prefix"
