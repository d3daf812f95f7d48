#!/bin/sh
# The package holds the whole game: builds the .deb of this build and checks its name, its file
# list (the program, every content file, the font, the desktop entry, both icons, the metainfo, the
# manual page, the copyright file and the changelog), that they agree on version and icon, that its
# dependencies were worked out from the linked libraries, and that lintian finds no error in it.
# Usage: package_test.sh BUILD_DIR WORK_DIR VERSION APP_ID SOURCE_ASSETS
set -eu
build=$1 work=$2 version=$3 id=$4 assets=$5
rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$work/ink-titans_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no $deb; made:"; ls "$work"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
missing=0
need() { grep -qx "$1" "$work/files" || { echo "missing from the package: $1"; missing=1; }; }
need /usr/games/ink-titans
need /usr/share/man/man6/ink-titans.6.gz
need /usr/share/doc/ink-titans/copyright
need /usr/share/doc/ink-titans/changelog.gz
need "/usr/share/applications/$id.desktop"
need "/usr/share/icons/hicolor/256x256/apps/$id.png"
need "/usr/share/icons/hicolor/scalable/apps/$id.svg"
need "/usr/share/metainfo/$id.metainfo.xml"
(cd "$assets" && find . -type f | sed 's|^\./||') >"$work/assets"
[ -s "$work/assets" ] || { echo "no content files under $assets"; exit 1; }
while read -r f; do need "/usr/share/ink-titans/assets/$f"; done <"$work/assets"
need /usr/share/ink-titans/assets/content.index
grep -q '^/usr/share/ink-titans/assets/fonts/.*\.ttf$' "$work/files" || { echo "no font in the package"; missing=1; }
[ "$missing" -eq 0 ] || exit 1

# One version everywhere, an icon of the size its folder promises, and the entry names that icon.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "package version is not $version"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
  { echo "the metainfo does not name release $version"; exit 1; }
file "$work/root/usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q "PNG image data, 256 x 256" ||
  { echo "the icon is not a 256 x 256 PNG"; exit 1; }
grep -qx "Icon=$id" "$work/root/usr/share/applications/$id.desktop" || { echo "the desktop entry names another icon"; exit 1; }
grep -q "example\.org" "$work/root/usr/share/metainfo/$id.metainfo.xml" && { echo "the metainfo names a placeholder address"; exit 1; }
copyright="$work/root/usr/share/doc/ink-titans/copyright"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" &&
  grep -q "^Files: assets/fonts/\*" "$copyright" && grep -q "^License: bitstream-vera" "$copyright" ||
  { echo "the copyright file is not machine-readable or does not name the font's licence"; exit 1; }
gzip -dc "$work/root/usr/share/doc/ink-titans/changelog.gz" | head -n 1 | grep -q "^ink-titans ($version) " ||
  { echo "the changelog does not open with version $version"; exit 1; }
# The manual page is the program's own list of options, and formats without a warning.
page=$(gzip -dc "$work/root/usr/share/man/man6/ink-titans.6.gz")
for option in $("$work/root/usr/games/ink-titans" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  echo "$page" | grep -qF -- "$(echo "$option" | sed 's/-/\\-/g')" || { echo "the manual page lacks $option"; exit 1; }
done
warnings=$(echo "$page" | groff -man -ww -z -Tutf8 2>&1) || true
[ -z "$warnings" ] || { echo "the manual page does not format cleanly: $warnings"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsqlite3 libbullet libc6 fonts-dejavu-core; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
  { echo "lintian finds errors:"; cat "$work/lintian.log"; exit 1; }
rm -rf "$work"
echo "package holds the game; Depends: $depends"
