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
grep -qx 'Exec=scriva %F' "$desktop" || { echo "the launcher does not run scriva with the files"; status=1; }
grep -qx 'SingleMainWindow=true' "$desktop" || { echo "the launcher does not say there is one window"; status=1; }
# The font types are claimed; a .zip archive is not, which may hold anything.
mimetypes=$(sed -n 's/^MimeType=//p' "$desktop")
for type in font/ttf font/otf font/collection font/woff font/woff2 application/x-font-ttf application/x-font-otf; do
  case ";$mimetypes" in *";$type;"*) ;; *) echo "the launcher does not claim $type"; status=1 ;; esac
done
case ";$mimetypes" in *";application/zip;"*) echo "the launcher claims application/zip"; status=1 ;; esac
grep -qx 'Icon=app.scriva.Scriva' "$desktop" || { echo "the launcher does not name the icon"; status=1; }
grep -q '<launchable type="desktop-id">app.scriva.Scriva.desktop</launchable>' \
  "$prefix/share/metainfo/app.scriva.Scriva.metainfo.xml" || { echo "the metadata does not name the launcher"; status=1; }
[ $status -eq 0 ] || exit $status

skipped=0
if command -v desktop-file-validate > /dev/null; then
  # SingleMainWindow is newer (the format's 1.5) than the validator of some
  # distributions (0.26, Debian 12), which takes it for an unknown key: every other
  # complaint counts.
  complaints=$(desktop-file-validate "$desktop" | grep -v 'key "SingleMainWindow"' || true)
  [ -z "$complaints" ] || { echo "$complaints"; exit 1; }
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
# A file manager offers Scriva for a font file: in a data folder of its own (and no
# other applications), the launcher is the default for font/ttf.
if command -v xdg-mime > /dev/null && command -v update-desktop-database > /dev/null; then
  xdg="$prefix/xdg"
  mkdir -p "$xdg/data/applications" "$xdg/config" "$xdg/none"
  cp "$desktop" "$xdg/data/applications/"
  update-desktop-database "$xdg/data/applications"
  query() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
      XDG_DATA_HOME="$xdg/data" XDG_DATA_DIRS="$xdg/none" XDG_CONFIG_HOME="$xdg/config" XDG_CONFIG_DIRS="$xdg/none" \
      xdg-mime query default "$1"
  }
  for type in font/ttf font/woff2; do
    default=$(query "$type")
    [ "$default" = app.scriva.Scriva.desktop ] || { echo "xdg-mime names '$default' for $type"; exit 1; }
  done
  [ -z "$(query application/zip)" ] || { echo "xdg-mime names Scriva for application/zip"; exit 1; }
else
  echo "xdg-mime or update-desktop-database not found (Debian packages xdg-utils, desktop-file-utils): default not checked"
  skipped=1
fi
# 77: ctest's mark for a skipped test.
[ $skipped -eq 0 ] || exit 77
