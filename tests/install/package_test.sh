#!/bin/sh
# The package holds the whole game: builds the .deb of this build and checks its name, its file
# list (the program, every content file, the font, the desktop entry, both icons, the metainfo), that
# they agree on version and icon, and that its dependencies were worked out from the linked libraries.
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
need /usr/bin/ink-titans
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

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsqlite3 libbullet libc6; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
rm -rf "$work"
echo "package holds the game; Depends: $depends"
