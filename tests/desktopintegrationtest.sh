#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that a Linux desktop finds
# Scriva there: the program and its resources, the launcher entry, the AppStream
# metadata and the icon, each in the folder where desktops look for it, and valid.
# Usage: desktopintegrationtest.sh <build dir>
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/scriva-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

status=0
for file in bin/scriva \
            share/scriva/resources/fonts.json \
            share/applications/app.scriva.Scriva.desktop \
            share/metainfo/app.scriva.Scriva.metainfo.xml \
            share/icons/hicolor/scalable/apps/app.scriva.Scriva.svg; do
  if [ ! -e "$prefix/$file" ]; then
    echo "not installed: $file"
    status=1
  fi
done
[ -x "$prefix/bin/scriva" ] || { echo "bin/scriva is not executable"; status=1; }

desktop="$prefix/share/applications/app.scriva.Scriva.desktop"
grep -qx 'Exec=scriva' "$desktop" || { echo "the launcher does not run scriva"; status=1; }
grep -qx 'Icon=app.scriva.Scriva' "$desktop" || { echo "the launcher does not name the icon"; status=1; }
grep -q '<launchable type="desktop-id">app.scriva.Scriva.desktop</launchable>' \
  "$prefix/share/metainfo/app.scriva.Scriva.metainfo.xml" || { echo "the metadata does not name the launcher"; status=1; }
[ $status -eq 0 ] || exit $status

skipped=0
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop"
else
  echo "desktop-file-validate not found (Debian package desktop-file-utils): launcher not validated"
  skipped=1
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/app.scriva.Scriva.metainfo.xml"
else
  echo "appstreamcli not found (Debian package appstream): metadata not validated"
  skipped=1
fi
# 77: ctest's mark for a skipped test.
[ $skipped -eq 0 ] || exit 77
