#!/usr/bin/env bash
# Builds the Debian package of a build with CPack and checks it as Debian would:
# its control fields and file list, that the copyright file names every shipped
# font and icon, lintian (no error, no warning left unexplained); then unpacks it
# into a temporary root and starts the unpacked program there, offscreen, until
# its window's first frame, its resources found from the program's own place.
# Usage: packagetest.sh <build dir>   (run through run-isolated.sh)
set -euo pipefail
build=$(cd "$1" && pwd)

missing=()
for tool in cpack:cmake lintian:lintian dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev; do
  command -v "${tool%%:*}" > /dev/null || missing+=("${tool%%:*} (Debian package ${tool#*:})")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: not found: ${missing[*]}; scripts/deps.sh installs them"
  exit 77 # ctest's mark for a skipped test
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/scriva-package.XXXXXX")
app=
cleanup() {
  [ -z "$app" ] || kill "$app" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The packaging work happens in the temporary folder, not in the build tree.
(cd "$build" && cpack -G DEB -B "$work/out") > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/scriva_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single scriva_*.deb: $(ls "$work/out")"
deb=${debs[0]}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = scriva ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project version $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
# Computed from the binary, and named because nothing links them.
for package in libqt6core6 libfontconfig1 qml6-module-qtquick-controls qml6-module-qtquick-layouts libqt6svg6 fontconfig; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' > "$work/files"
for file in /usr/bin/scriva \
            /usr/share/scriva/resources/fonts.json \
            /usr/share/scriva/resources/fonts/Lato-Regular.ttf \
            /usr/share/scriva/resources/icons/gear.svg \
            /usr/share/applications/app.scriva.Scriva.desktop \
            /usr/share/metainfo/app.scriva.Scriva.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/app.scriva.Scriva.svg \
            /usr/share/doc/scriva/copyright \
            /usr/share/doc/scriva/changelog.gz \
            /usr/share/man/man1/scriva.1.gz \
            /usr/share/lintian/overrides/scriva; do
  grep -qx "$file" "$work/files" || fail "not in the package: $file"
done
outside=$(grep -v -e '^/$' -e '^/usr/' "$work/files" || true)
[ -z "$outside" ] || fail "outside /usr: $outside"

root="$work/root"
dpkg-deb -x "$deb" "$root"

copyright="$root/usr/share/doc/scriva/copyright"
grep -qx 'License: LicenseRef-proprietary' "$copyright" || fail "the copyright file does not state Scriva's own licence"
for file in "$root"/usr/share/scriva/resources/fonts/*.[ot]tf "$root"/usr/share/scriva/resources/icons/*.svg; do
  path=resources/${file#"$root"/usr/share/scriva/resources/}
  grep -qxF -e " $path" -e "Files: $path" "$copyright" || fail "the copyright file does not name $path"
done

# Errors and warnings fail; the override file explains the ones left.
lintian --fail-on error,warning "$deb" || fail "lintian"

bin="$root/usr/bin/scriva"
[ "$("$bin" --version)" = "Scriva $version" ] || fail "scriva --version: $("$bin" --version)"
status=0
"$bin" --no-such-option 2> "$work/err" || status=$?
[ $status -eq 2 ] && grep -q "no-such-option" "$work/err" || fail "an unknown option gave status $status: $(cat "$work/err")"

# Each frame the window draws is logged; the first one ends the wait.
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true"
"$bin" > "$work/run.log" 2>&1 &
app=$!
for _ in $(seq 600); do
  grep -q "Frame rendered" "$work/run.log" && break
  kill -0 "$app" 2> /dev/null || { cat "$work/run.log"; fail "the unpacked scriva ended before its first frame"; }
  sleep 0.1
done
grep -q "Frame rendered" "$work/run.log" || { cat "$work/run.log"; fail "no frame within 60 s"; }
# The catalogue's preview fonts reach fontconfig as links to the unpacked files.
links=$(find "${XDG_CACHE_HOME:?}" -type l -path '*catalogue-font-links*' -lname "$root/usr/share/scriva/resources/fonts/*" | wc -l)
[ "$links" -gt 0 ] || fail "the unpacked scriva did not find its fonts under $root/usr/share/scriva/resources"
echo "$(basename "$deb"): $(wc -l < "$work/files") entries, lintian clean, first frame drawn from the unpacked tree"
