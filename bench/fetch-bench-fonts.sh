#!/usr/bin/env bash
# Fetches the large fonts that charactersetbench reads, without installing them:
# GNU Unifont (fonts-unifont) and Noto Sans CJK (fonts-noto-cjk) are unpacked into a
# folder under /tmp. Installing them system-wide would change what fontconfig lists
# in the tests. Prints the variable to export for the benchmark.
#
#   eval "$(bench/fetch-bench-fonts.sh)"; build/bin/charactersetbench
set -euo pipefail

dest=${1:-/tmp/scriva-bench-fonts}
mkdir -p "$dest/debs" "$dest/root"
cd "$dest/debs"
for package in fonts-unifont fonts-noto-cjk; do
    if ! compgen -G "${package}_*.deb" >/dev/null; then
        apt-get download "$package" >&2
    fi
    dpkg-deb -x "$(compgen -G "${package}_*.deb" | head -n1)" "$dest/root"
done

unifont=$(find "$dest/root" -name unifont.otf | head -n1)
cjk=$(find "$dest/root" -name 'NotoSansCJK-Regular.ttc' | head -n1)
[ -n "$unifont" ] && [ -n "$cjk" ] || { echo "fonts not found under $dest/root" >&2; exit 1; }
echo "export SCRIVA_BENCH_FONTS='$unifont:$cjk'"
