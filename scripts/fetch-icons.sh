#!/usr/bin/env bash
# Rebuilds resources/icons/: one monochrome SVG per symbol name used by the
# screens (file name = symbol name, e.g. heart.fill.svg), plus LICENSE.md.
#
# Most icons are symbolic icons of Debian's adwaita-icon-theme, downloaded
# with `apt-get download` and unpacked into a temporary folder (not
# installed); the rest are drawn here. Every file is normalised to a single
# colour, #000000, so that QML can recolour it, and checked to hold nothing but
# plain shapes: no scripts, no styles, no references to other files.
#
# Run by hand on Debian 12 and commit the result; not part of the build or CI.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons_dir="$repo/resources/icons"

die() { echo "fetch-icons: error: $*" >&2; exit 1; }

# symbol name | icon of adwaita-icon-theme (…-symbolic.svg)
adwaita='
textformat|font-x-generic
gear|emblem-system
keyboard|input-keyboard
heart.fill|emblem-favorite
xmark|window-close
paintbrush|applications-graphics
square.and.arrow.up|send-to
doc.append|document-new
'

staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT

(cd "$staging" && apt-get download -q -o APT::Sandbox::User=root adwaita-icon-theme) \
  || die "apt-get download failed (run apt-get update first?)"
dpkg-deb -x "$staging"/adwaita-icon-theme_*.deb "$staging/root"
theme="$staging/root/usr/share/icons/Adwaita/scalable"
version="$(dpkg-deb -f "$staging"/adwaita-icon-theme_*.deb Version)"

mkdir -p "$icons_dir"
rm -f "$icons_dir"/*.svg
mkdir -p "$staging/icons"

while IFS='|' read -r symbol source; do
  [[ -n "$symbol" ]] || continue
  found="$(find "$theme" -name "$source-symbolic.svg" | head -n1)"
  [[ -n "$found" ]] || die "adwaita-icon-theme has no $source-symbolic.svg"
  cp "$found" "$staging/icons/$symbol.svg"
done <<< "$adwaita"

# Drawn for Scriva (CC0): no Adwaita icon reads as these symbols.
cat > "$staging/icons/envelope.open.fill.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <path fill="#000000" fill-rule="evenodd" d="M 7.2 1.05 a 1.4 1.4 0 0 1 1.6 0 l 6.4 4.45 a 1.8 1.8 0 0 1 0.8 1.5 v 6.5 a 2 2 0 0 1 -2 2 h -12 a 2 2 0 0 1 -2 -2 v -6.5 a 1.8 1.8 0 0 1 0.8 -1.5 z M 1.6 7.3 l 6.4 4.2 l 6.4 -4.2 v 1.5 l -6.4 4.2 l -6.4 -4.2 z"/>
</svg>
SVG
cat > "$staging/icons/paintbrush.pointed.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <g transform="rotate(45 8 8)">
    <path fill="#000000" d="M 7.2 -2.4 a 0.8 0.8 0 0 1 1.6 0 l 0.6 9.2 h -2.8 z"/>
    <rect fill="#000000" x="6.4" y="7.4" width="3.2" height="2.4" rx="0.4"/>
    <path fill="#000000" d="M 6.3 10.4 h 3.4 c 0.9 1.1 1.2 2.5 0.7 3.8 c -0.5 1.3 -1.5 2.4 -2.4 3.9 c -0.9 -1.5 -1.9 -2.6 -2.4 -3.9 c -0.5 -1.3 -0.2 -2.7 0.7 -3.8 z"/>
  </g>
</svg>
SVG
cat > "$staging/icons/text.magnifyingglass.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <rect fill="#000000" x="0.5" y="1.5" width="15" height="1.8" rx="0.9"/>
  <rect fill="#000000" x="0.5" y="5.3" width="6" height="1.8" rx="0.9"/>
  <rect fill="#000000" x="0.5" y="9.1" width="4.5" height="1.8" rx="0.9"/>
  <rect fill="#000000" x="0.5" y="12.9" width="5.5" height="1.8" rx="0.9"/>
  <circle fill="none" stroke="#000000" stroke-width="1.8" cx="10.4" cy="9.4" r="3.1"/>
  <path fill="none" stroke="#000000" stroke-width="2" stroke-linecap="round" d="M 12.7 11.7 L 14.9 13.9"/>
</svg>
SVG
cat > "$staging/icons/person.3.fill.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <circle fill="#000000" cx="8" cy="5" r="2.5"/>
  <path fill="#000000" d="M 3.6 15 v -1.6 c 0 -2.4 2 -4 4.4 -4 s 4.4 1.6 4.4 4 v 1.6 z"/>
  <circle fill="#000000" cx="2.6" cy="4.9" r="1.9"/>
  <path fill="#000000" d="M 0 13.4 v -2.2 c 0 -1.7 1.2 -3 2.8 -3 c 0.9 0 1.7 0.4 2.2 1 c -1.4 0.9 -2.3 2.4 -2.5 4.2 z"/>
  <circle fill="#000000" cx="13.4" cy="4.9" r="1.9"/>
  <path fill="#000000" d="M 16 13.4 v -2.2 c 0 -1.7 -1.2 -3 -2.8 -3 c -0.9 0 -1.7 0.4 -2.2 1 c 1.4 0.9 2.3 2.4 2.5 4.2 z"/>
</svg>
SVG
cat > "$staging/icons/exclamationmark.circle.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <circle fill="none" stroke="#000000" stroke-width="1.5" cx="8" cy="8" r="6.75"/>
  <rect fill="#000000" x="7.1" y="3.7" width="1.8" height="5.6" rx="0.9"/>
  <circle fill="#000000" cx="8" cy="11.7" r="1.05"/>
</svg>
SVG

python3 - "$staging/icons" "$icons_dir" "$staging/root/usr/share/doc/adwaita-icon-theme/copyright" \
  "$version" "$adwaita" <<'PYTHON'
import os
import re
import sys
import xml.etree.ElementTree as ET

src_dir, out_dir, copyright_path, version, adwaita_table = sys.argv[1:6]
SVG = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG)
allowed_tags = {"svg", "g", "path", "circle", "ellipse", "rect", "polygon", "line"}
allowed_attrs = {"xmlns", "width", "height", "viewBox", "d", "fill", "fill-rule", "stroke",
                 "stroke-width", "stroke-linecap", "stroke-linejoin", "transform",
                 "cx", "cy", "r", "rx", "ry", "x", "y", "points", "x1", "y1", "x2", "y2"}
expected = ["textformat", "gear", "keyboard", "heart.fill", "envelope.open.fill", "xmark",
            "paintbrush.pointed", "paintbrush", "square.and.arrow.up", "text.magnifyingglass",
            "doc.append", "person.3.fill", "exclamationmark.circle"]


def fail(message):
    sys.exit("fetch-icons: error: " + message)


def normalise(name, path):
    root = ET.parse(path).getroot()
    box = root.get("viewBox", "").split()
    if len(box) != 4 or box[2] != box[3]:
        fail(f"{name}: viewBox is not square")
    root.set("width", box[2])
    root.set("height", box[3])
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in allowed_tags:
            fail(f"{name}: unexpected <{tag}>")
        for attr in list(el.attrib):
            if attr not in allowed_attrs:
                fail(f"{name}: unexpected attribute {attr} on <{tag}>")
            if attr in ("fill", "stroke") and el.get(attr) != "none":
                el.set(attr, "#000000")
        el.text = el.text.strip() if el.text and el.text.strip() else None
        el.tail = None
    ET.indent(root, space="  ")
    return ET.tostring(root, encoding="unicode") + "\n"


for name in expected:
    path = os.path.join(src_dir, name + ".svg")
    if not os.path.exists(path):
        fail(f"no icon for {name}")
    with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(normalise(name, path))

# LICENSE.md: the paragraph of Debian's copyright file that covers the icons,
# and the full text of the licence that it names.
with open(copyright_path, encoding="utf-8") as f:
    text = f.read()
paragraphs = re.split(r"\n\s*\n", text)
files_star = next((p for p in paragraphs if p.startswith("Files: *")), None)
cc_by_sa = next((p for p in paragraphs if p.startswith("License: CC-BY-SA-3.0-US\n")), None)
if not files_star or not cc_by_sa or "Attribution-ShareAlike 3.0" not in cc_by_sa:
    fail("adwaita-icon-theme's copyright file has changed shape")
with open("/usr/share/common-licenses/CC0-1.0", encoding="utf-8") as f:
    cc0 = f.read().rstrip("\n")

rows = [line.split("|") for line in adwaita_table.split() if "|" in line]
adwaita_list = "\n".join(f"| `{s}.svg` | `{src}-symbolic.svg` |" for s, src in rows)
drawn = [n for n in expected if n not in {s for s, _ in rows}]
drawn_list = "\n".join(f"- `{n}.svg`" for n in drawn)

license_md = f"""# Icons

All icons here are monochrome SVGs in a single colour, `#000000`, meant to be
recoloured by the UI. `scripts/fetch-icons.sh` rebuilds this folder.

## Icons from adwaita-icon-theme (the GNOME Project)

Taken from the symbolic icons of Debian 12's `adwaita-icon-theme` package,
version {version}, and modified: recoloured to `#000000` and stripped of
anything but their shapes.

| file | icon in adwaita-icon-theme |
|---|---|
{adwaita_list}

Licence: **CC-BY-SA-3.0 (United States) or LGPL-3**, at your choice; these
modified files are distributed under the same terms. Attribution: the GNOME
Project, <https://www.gnome.org>. Copyright and licence as stated in Debian's
copyright file for the package:

```
{files_star}
```

The full text of the CC-BY-SA-3.0-US licence, as given in the same file:

```
{cc_by_sa}
```

The full text of the LGPL-3 is in `/usr/share/common-licenses/LGPL-3` on
Debian systems.

## Icons drawn for Scriva

{drawn_list}

These were drawn for Scriva and are dedicated to the public domain under
**CC0 1.0 Universal**:

```
{cc0}
```
"""
with open(os.path.join(out_dir, "LICENSE.md"), "w", encoding="utf-8") as f:
    f.write(license_md)
PYTHON

echo "fetch-icons: $(ls "$icons_dir"/*.svg | wc -l) icons in $icons_dir" >&2
