#!/usr/bin/env bash
# Installs the Debian 12 packages that Scriva needs to build, run and test.
# Idempotent: packages already present are skipped, and apt is not touched at all
# when nothing is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  # the SVG image-format plugin draws the symbol icons
  libqt6svg6
  qt6-qpa-plugins libqt6opengl6-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes
  # File > Open's file and folder dialogs (the folder list is what the dialogs drawn
  # by Qt Quick itself show)
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  # fonts
  libfontconfig-dev libfreetype-dev libharfbuzz-dev fontconfig fonts-dejavu-core
  # the .zip archives of fonts that a user opens
  libarchive-dev
  # brotli's encoder, for the tests' WOFF2 files
  libbrotli-dev
  # remote catalogues: libsodium verifies their Ed25519 signatures; python3-nacl signs
  # them in scripts/publish-catalogue.py; nginx-light serves them for
  # scripts/serve-catalogue.sh and the tests that fetch from a real server
  libsodium-dev python3-nacl nginx-light
  # colour emoji wherever the user types, as fontconfig's fallback
  fonts-noto-color-emoji
  # character names and blocks
  libicu-dev
  # tests, benchmarks and screenshots
  libbenchmark-dev libsimdjson-dev xvfb xauth imagemagick hyperfine
  # taps and typing in screenshot sessions under Xvfb
  xdotool
  # the exported specimen PDF read back in tests (pdfinfo, pdftotext, pdffonts)
  poppler-utils
  # the accessibility tree over AT-SPI (scripts/a11y-tree.sh)
  dbus at-spi2-core gir1.2-atspi-2.0 python3-gi
  xdg-utils
  # checks of the installed launcher entry and AppStream metadata
  desktop-file-utils appstream
  # the Debian package: CPack's dependency list (dpkg-shlibdeps, file), its checks
  dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
