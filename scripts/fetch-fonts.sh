#!/usr/bin/env bash
# Rebuilds the font catalogue that Scriva ships: resources/fonts/*.{ttf,otf}
# and resources/fonts.json.
#
# Run by hand on Debian 12 (as root, or with python3-fonttools already
# installed) after changing the table below; commit the result. It is not
# part of the build or of CI.
#
# The font packages are downloaded with `apt-get download` and unpacked into a
# temporary folder: they are never installed system-wide, because fonts that
# fontconfig already knows would let the app's own font registration look as
# if it worked when it does not.
#
# Every file is copied as <PostScriptName>.<ext>, its PostScript name checked
# with fc-scan, each preview text checked against its preview font's cmap, and
# each font entry gets the full licence text of the package it comes from.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fonts_dir="$repo/resources/fonts"
json_out="$repo/resources/fonts.json"

die() { echo "fetch-fonts: error: $*" >&2; exit 1; }
note() { echo "fetch-fonts: $*" >&2; }

# pack | family (human name) | Debian package | file under /usr/share/fonts | PostScript name
# One row per file; rows of the same pack and family form one font entry.
catalogue='
pack.sans.lato|Lato|fonts-lato|truetype/lato/Lato-Light.ttf|Lato-Light
pack.sans.lato|Lato|fonts-lato|truetype/lato/Lato-Regular.ttf|Lato-Regular
pack.sans.lato|Lato|fonts-lato|truetype/lato/Lato-Italic.ttf|Lato-Italic
pack.sans.lato|Lato|fonts-lato|truetype/lato/Lato-Bold.ttf|Lato-Bold
pack.sans.lato|Lato|fonts-lato|truetype/lato/Lato-BoldItalic.ttf|Lato-BoldItalic
pack.sans.lato|Lato|fonts-lato|truetype/lato/Lato-Black.ttf|Lato-Black
pack.serif.vollkorn|Vollkorn|fonts-vollkorn|truetype/vollkorn/Vollkorn-Regular.ttf|Vollkorn-Regular
pack.serif.vollkorn|Vollkorn|fonts-vollkorn|truetype/vollkorn/Vollkorn-Italic.ttf|Vollkorn-Italic
pack.serif.vollkorn|Vollkorn|fonts-vollkorn|truetype/vollkorn/Vollkorn-Bold.ttf|Vollkorn-Bold
pack.serif.vollkorn|Vollkorn|fonts-vollkorn|truetype/vollkorn/Vollkorn-BoldItalic.ttf|Vollkorn-BoldItalic
pack.serif.vollkorn|Roboto Slab|fonts-roboto-slab|opentype/roboto/slab/RobotoSlab-Regular.otf|RobotoSlab-Regular
pack.serif.vollkorn|Roboto Slab|fonts-roboto-slab|opentype/roboto/slab/RobotoSlab-Bold.otf|RobotoSlab-Bold
pack.mono.jetbrains|JetBrains Mono|fonts-jetbrains-mono|truetype/jetbrains-mono/JetBrainsMono-Regular.ttf|JetBrainsMono-Regular
pack.mono.jetbrains|JetBrains Mono|fonts-jetbrains-mono|truetype/jetbrains-mono/JetBrainsMono-Italic.ttf|JetBrainsMono-Italic
pack.mono.jetbrains|JetBrains Mono|fonts-jetbrains-mono|truetype/jetbrains-mono/JetBrainsMono-Bold.ttf|JetBrainsMono-Bold
pack.mono.jetbrains|JetBrains Mono|fonts-jetbrains-mono|truetype/jetbrains-mono/JetBrainsMono-BoldItalic.ttf|JetBrainsMono-BoldItalic
pack.script.hand|Dancing Script|fonts-dancingscript|opentype/dancingscript/DancingScript-Regular.otf|DancingScript
pack.script.hand|Dancing Script|fonts-dancingscript|opentype/dancingscript/DancingScript-Bold.otf|DancingScript-Bold
pack.script.hand|Kaushan Script|fonts-kaushanscript|opentype/kaushanscript/KaushanScript-Regular.otf|KaushanScript-Regular
pack.script.hand|Kristi|fonts-kristi|truetype/kristi/Kristi.ttf|Kristi
pack.script.hand|Leckerli One|fonts-leckerli-one|truetype/leckerli-one/LeckerliOne-Regular.ttf|LeckerliOne-Regular
pack.rounded.comfortaa|Comfortaa|fonts-comfortaa|truetype/comfortaa/Comfortaa-Light.ttf|Comfortaa-Light
pack.rounded.comfortaa|Comfortaa|fonts-comfortaa|truetype/comfortaa/Comfortaa-Regular.ttf|Comfortaa-Regular
pack.rounded.comfortaa|Comfortaa|fonts-comfortaa|truetype/comfortaa/Comfortaa-Bold.ttf|Comfortaa-Bold
pack.rounded.comfortaa|Quicksand|fonts-quicksand|truetype/quicksand/Quicksand-Regular.ttf|Quicksand-Regular
pack.rounded.comfortaa|Quicksand|fonts-quicksand|truetype/quicksand/Quicksand-Bold.ttf|Quicksand-Bold
pack.display.headlines|Bebas Neue|fonts-bebas-neue|opentype/bebas-neue/BebasNeue-Regular.otf|BebasNeueRegular
pack.display.headlines|Yanone Kaffeesatz|fonts-yanone-kaffeesatz|opentype/yanone-kaffeesatz/YanoneKaffeesatz-Light.otf|YanoneKaffeesatz-Light
pack.display.headlines|Yanone Kaffeesatz|fonts-yanone-kaffeesatz|opentype/yanone-kaffeesatz/YanoneKaffeesatz-Regular.otf|YanoneKaffeesatz-Regular
pack.display.headlines|Yanone Kaffeesatz|fonts-yanone-kaffeesatz|opentype/yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf|YanoneKaffeesatz-Bold
pack.display.headlines|Lobster Two|fonts-lobstertwo|opentype/lobstertwo/LobsterTwo-Bold.otf|LobsterTwo-Bold
pack.display.headlines|Lobster Two|fonts-lobstertwo|opentype/lobstertwo/LobsterTwo-BoldItalic.otf|LobsterTwo-BoldItalic
pack.world.noto|Noto Sans|fonts-noto-core|truetype/noto/NotoSans-Regular.ttf|NotoSans-Regular
pack.world.noto|Noto Sans Arabic|fonts-noto-core|truetype/noto/NotoSansArabic-Regular.ttf|NotoSansArabic-Regular
pack.world.noto|Noto Sans Devanagari|fonts-noto-core|truetype/noto/NotoSansDevanagari-Regular.ttf|NotoSansDevanagari-Regular
pack.world.noto|Noto Sans Hebrew|fonts-noto-core|truetype/noto/NotoSansHebrew-Regular.ttf|NotoSansHebrew-Regular
pack.world.noto|Noto Sans Thai|fonts-noto-core|truetype/noto/NotoSansThai-Regular.ttf|NotoSansThai-Regular
pack.world.noto|Noto Sans Georgian|fonts-noto-core|truetype/noto/NotoSansGeorgian-Regular.ttf|NotoSansGeorgian-Regular
pack.world.noto|Noto Sans Armenian|fonts-noto-core|truetype/noto/NotoSansArmenian-Regular.ttf|NotoSansArmenian-Regular
pack.world.noto|Noto Sans Ethiopic|fonts-noto-core|truetype/noto/NotoSansEthiopic-Regular.ttf|NotoSansEthiopic-Regular
pack.math.stix|STIX|fonts-stix|opentype/stix-word/STIX-Regular.otf|STIX-Regular
pack.math.stix|STIX|fonts-stix|opentype/stix-word/STIX-Italic.otf|STIX-Italic
pack.math.stix|STIX|fonts-stix|opentype/stix-word/STIX-Bold.otf|STIX-Bold
pack.math.stix|STIX|fonts-stix|opentype/stix-word/STIX-BoldItalic.otf|STIX-BoldItalic
pack.math.stix|STIX Math|fonts-stix|opentype/stix-word/STIXMath-Regular.otf|STIXMath-Regular
pack.historic.noto|Noto Sans Gothic|fonts-noto-core|truetype/noto/NotoSansGothic-Regular.ttf|NotoSansGothic-Regular
pack.historic.noto|Noto Sans Old Italic|fonts-noto-core|truetype/noto/NotoSansOldItalic-Regular.ttf|NotoSansOldItalic-Regular
pack.historic.noto|Noto Sans Phoenician|fonts-noto-core|truetype/noto/NotoSansPhoenician-Regular.ttf|NotoSansPhoenician-Regular
pack.historic.noto|Noto Sans Runic|fonts-noto-core|truetype/noto/NotoSansRunic-Regular.ttf|NotoSansRunic-Regular
pack.historic.noto|Noto Sans Linear B|fonts-noto-core|truetype/noto/NotoSansLinearB-Regular.ttf|NotoSansLinearB-Regular
pack.historic.noto|Noto Sans Cypriot|fonts-noto-core|truetype/noto/NotoSansCypriot-Regular.ttf|NotoSansCypriot-Regular
pack.historic.noto|Noto Sans Ugaritic|fonts-noto-core|truetype/noto/NotoSansUgaritic-Regular.ttf|NotoSansUgaritic-Regular
pack.historic.noto|Noto Sans Old Persian|fonts-noto-core|truetype/noto/NotoSansOldPersian-Regular.ttf|NotoSansOldPersian-Regular
pack.historic.noto|Noto Sans Deseret|fonts-noto-core|truetype/noto/NotoSansDeseret-Regular.ttf|NotoSansDeseret-Regular
pack.historic.noto|Noto Sans Shavian|fonts-noto-core|truetype/noto/NotoSansShavian-Regular.ttf|NotoSansShavian-Regular
pack.historic.noto|Noto Sans Egyptian Hieroglyphs|fonts-noto-core|truetype/noto/NotoSansEgyptianHieroglyphs-Regular.ttf|NotoSansEgyptianHieroglyphs-Regular
pack.symbols.noto|Noto Sans Symbols|fonts-noto-core|truetype/noto/NotoSansSymbols-Regular.ttf|NotoSansSymbols-Regular
pack.symbols.noto|Noto Sans Symbols 2|fonts-noto-core|truetype/noto/NotoSansSymbols2-Regular.ttf|NotoSansSymbols2-Regular
pack.symbols.noto|Noto Music|fonts-noto-core|truetype/noto/NotoMusic-Regular.ttf|NotoMusic-Regular
pack.symbols.noto|DejaVu Sans|fonts-dejavu-core|truetype/dejavu/DejaVuSans.ttf|DejaVuSans
pack.emoji.noto|Noto Color Emoji|fonts-noto-color-emoji|truetype/noto/NotoColorEmoji.ttf|NotoColorEmoji
'

# The colour emoji font is 10.7 MB whole; only these code points are kept
# (the 80 faces of U+1F600..1F64F and a few favourites).
emoji_unicodes='U+0020,U+1F600-1F64F,U+1F44D,U+1F44F,U+1F64C,U+1F389,U+1F382,U+1F381,U+2764,U+FE0F,U+2B50,U+1F31F,U+1F525,U+1F308,U+2600,U+1F319,U+1F680,U+1F355,U+1F370,U+2615,U+1F431,U+1F436,U+1F98A,U+1F33B,U+1F340'

# Packages that are needed only for a symbolic link inside another one
# (fonts-lobstertwo's Bold Italic points into fonts-lobster).
extra_packages=(fonts-lobster)

for tool in apt-get dpkg-deb fc-scan; do
  command -v "$tool" >/dev/null || die "$tool not found (this script needs Debian's apt, dpkg and fontconfig)"
done

# A python3 with fontTools: for the emoji subset and the coverage check.
py=""
for candidate in python3 /usr/bin/python3; do
  if command -v "$candidate" >/dev/null && "$candidate" -c 'import fontTools' 2>/dev/null; then
    py="$candidate"; break
  fi
done
if [[ -z "$py" ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    note "installing python3-fonttools (a tool, not a font)"
    apt-get install -y -qq python3-fonttools >/dev/null
    py=/usr/bin/python3
  else
    die "python3 with fontTools is needed: apt-get install python3-fonttools"
  fi
fi

staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT

mapfile -t packages < <(
  { printf '%s\n' "$catalogue" | awk -F'|' 'NF == 5 { print $3 }'; printf '%s\n' "${extra_packages[@]}"; } | sort -u)

note "downloading ${#packages[@]} packages into $staging"
(cd "$staging" && apt-get download -q -o APT::Sandbox::User=root "${packages[@]}") \
  || die "apt-get download failed (run apt-get update first?)"
mkdir -p "$staging/root"
for deb in "$staging"/*.deb; do
  dpkg-deb -x "$deb" "$staging/root"
done

mkdir -p "$fonts_dir"
find "$fonts_dir" -maxdepth 1 -type f \( -name '*.ttf' -o -name '*.otf' \) -delete

table="$staging/table.tsv"
: > "$table"
while IFS='|' read -r pack family package path psname; do
  [[ -n "$pack" ]] || continue
  src="$staging/root/usr/share/fonts/$path"
  [[ -e "$src" ]] || die "$package does not ship $path"
  ext="${path##*.}"
  dest="$fonts_dir/$psname.$ext"
  if [[ "$psname" == NotoColorEmoji ]]; then
    "$py" -m fontTools.subset "$src" --unicodes="$emoji_unicodes" \
      --name-IDs='*' --name-languages='*' --output-file="$dest"
  else
    cp -L "$src" "$dest"
  fi
  actual="$(fc-scan --format '%{postscriptname}\n' "$dest" | head -n1)"
  [[ "$actual" == "$psname" ]] \
    || die "$path: PostScript name is '$actual', expected '$psname'"
  printf '%s\t%s\t%s\t%s\t%s\n' "$pack" "$family" "$package" "$psname" "$ext" >> "$table"
done <<< "$catalogue"

note "writing $json_out"
"$py" - "$table" "$staging/root" "$fonts_dir" "$json_out" <<'PYTHON'
import gzip
import json
import os
import re
import sys
import textwrap

from fontTools.ttLib import TTFont

table_path, root, fonts_dir, json_out = sys.argv[1:5]

packs_meta = [
    dict(productId="pack.sans.lato", name="Lato Sans",
         previewText="Sphinx of black quartz, judge my vow",
         previewTextFamilyName="Lato-Bold",
         previewTextColor="#1F2937", previewBackgroundColor="#F3F4F6", previewTextSize=28),
    dict(productId="pack.serif.vollkorn", name="Book Serif",
         previewText="The quick brown fox jumps over the lazy dog",
         previewTextFamilyName="Vollkorn-Italic",
         previewTextColor="#3B2F2F", previewBackgroundColor="#FBF5E9", previewTextSize=26),
    dict(productId="pack.mono.jetbrains", name="Code Mono",
         previewText="if (x != 0) { return a->b; } // 0O 1lI",
         previewTextFamilyName="JetBrainsMono-Regular",
         previewTextColor="#A6E22E", previewBackgroundColor="#272822", previewTextSize=20),
    dict(productId="pack.script.hand", name="Hand & Script",
         previewText="Happy birthday, dear friend!",
         previewTextFamilyName="DancingScript-Bold",
         previewTextColor="#8E24AA", previewBackgroundColor="#FFF0F6", previewTextSize=36),
    dict(productId="pack.rounded.comfortaa", name="Soft & Rounded",
         previewText="Hello, soft & rounded world!",
         previewTextFamilyName="Comfortaa-Bold",
         previewTextColor="#00796B", previewBackgroundColor="#E0F2F1", previewTextSize=30),
    dict(productId="pack.display.headlines", name="Headlines",
         previewText="BREAKING NEWS",
         previewTextFamilyName="BebasNeueRegular",
         previewTextColor="#FFFFFF", previewBackgroundColor="#D32F2F", previewTextSize=40),
    dict(productId="pack.world.noto", name="World Scripts",
         previewText="Καλημέρα · Здравствуйте · Hello",
         previewTextFamilyName="NotoSans-Regular",
         previewTextColor="#0D47A1", previewBackgroundColor="#E3F2FD", previewTextSize=24),
    dict(productId="pack.math.stix", name="Math & Science",
         previewText="𝐸 = 𝑚𝑐² · ∀𝑥 ∈ ℝ · 𝔄𝔅ℭ 𝟙𝟚𝟛",
         previewTextFamilyName="STIX-Regular",
         previewTextColor="#263238", previewBackgroundColor="#FFFDE7", previewTextSize=26),
    dict(productId="pack.historic.noto", name="Ancient Scripts",
         previewText="𐌰𐌱𐌲𐌳𐌴𐌵𐌶𐌷",
         previewTextFamilyName="NotoSansGothic-Regular",
         previewTextColor="#5D4037", previewBackgroundColor="#EFEBE9", previewTextSize=32),
    dict(productId="pack.symbols.noto", name="Symbols & Music",
         previewText="𝄞 𝄢 𝅘𝅥𝅮 𝄽",
         previewTextFamilyName="NotoMusic-Regular",
         previewTextColor="#4A148C", previewBackgroundColor="#F3E5F5", previewTextSize=32),
    dict(productId="pack.emoji.noto", name="Colour Emoji",
         previewText="😀🎉❤️🚀🍕🐱🌈",
         previewTextFamilyName="NotoColorEmoji",
         previewTextColor="#000000", previewBackgroundColor="#FFF8E1", previewTextSize=36),
]

# Which paragraph of a package's copyright file covers its font files.
copyright_files_pattern = {"fonts-noto-color-emoji": "fonts/*"}

doc = os.path.join(root, "usr/share/doc")
common_licenses = "/usr/share/common-licenses"


def fail(message):
    sys.exit("fetch-fonts: error: " + message)


def parse_dep5(text):
    """Machine-readable debian/copyright -> list of {field: [first line, continuation lines...]}."""
    paragraphs, current = [], []
    for line in text.splitlines():
        if line.strip():
            current.append(line)
        elif current:
            paragraphs.append(current)
            current = []
    if current:
        paragraphs.append(current)
    parsed = []
    for lines in paragraphs:
        fields, key = {}, None
        for line in lines:
            if line[:1] in (" ", "\t") and key:
                fields[key].append(line)
            else:
                key, _, value = line.partition(":")
                key = key.strip()
                fields[key] = [value.strip()]
        parsed.append(fields)
    return parsed


def unfold(continuation):
    """Continuation lines of a field -> plain text (' .' lines become blank lines)."""
    body = textwrap.dedent("\n".join(line.rstrip() for line in continuation))
    return "\n".join("" if line.strip() == "." else line for line in body.splitlines()).strip("\n")


def copyright_lines(field):
    lines = [line.strip() for line in [field[0]] + field[1:] if line.strip()]
    return "\n".join("Copyright " + line if re.match(r"(\d|\(c\))", line, re.I) else line
                     for line in lines)


def ofl_text():
    """The SIL Open Font Licence 1.1 as upstream words it, without any font's copyright line."""
    with gzip.open(os.path.join(doc, "fonts-comfortaa/OFL.txt.gz"), "rt", encoding="utf-8") as f:
        text = f.read()
    start = text.find("-----")
    if start < 0 or "SIL OPEN FONT LICENSE Version 1.1" not in text:
        fail("fonts-comfortaa's OFL.txt.gz does not hold the OFL 1.1 text")
    return text[start:].strip("\n")


def license_from_copyright(package):
    path = os.path.join(doc, package, "copyright")
    with open(path, encoding="utf-8") as f:
        paragraphs = parse_dep5(f.read())
    pattern = copyright_files_pattern.get(package, "*")
    stanza = next((p for p in paragraphs
                   if "Files" in p and " ".join(p["Files"]).split() == [pattern]), None)
    if stanza is None or "License" not in stanza or "Copyright" not in stanza:
        fail(f"{path}: no 'Files: {pattern}' paragraph with Copyright and License")
    name = stanza["License"][0].strip()
    parts = [copyright_lines(stanza["Copyright"])]
    if "License-Grant" in stanza:
        parts.append(unfold(stanza["License-Grant"]))
    if name.lower().startswith("apache"):
        with open(os.path.join(common_licenses, "Apache-2.0"), encoding="utf-8") as f:
            parts.append(f.read().strip("\n"))
        return "\n\n".join(parts) + "\n"
    if len(stanza["License"]) > 1:
        parts.append(unfold(stanza["License"][1:]))
    standalone = next((p for p in paragraphs if "Files" not in p and "License" in p
                       and p["License"][0].strip().lower() == name.lower()), None)
    if standalone is not None and len(standalone["License"]) > 1:
        parts.append(unfold(standalone["License"][1:]))
    text = "\n\n".join(p for p in parts if p) + "\n"
    if len(text) < 1000:
        fail(f"{path}: licence '{name}' has no full text")
    return text


def license_for(package, first_file):
    if package == "fonts-jetbrains-mono":
        # Debian's copyright file still says Apache-2.0; the font itself and
        # its upstream say OFL 1.1. Ship the OFL with the font's own notice.
        notice = TTFont(first_file)["name"].getDebugName(0)
        return (f"{notice}\n\n"
                "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n"
                "This license is copied below, and is also available with a FAQ at:\n"
                "https://scripts.sil.org/OFL\n\n" + ofl_text() + "\n")
    text = license_from_copyright(package)
    if package == "fonts-noto-color-emoji":
        text = ("This file is a Modified Version of Noto Color Emoji (Debian package "
                "fonts-noto-color-emoji): a subset holding only the emoji that Scriva "
                "shows, made with fontTools. It is distributed under the same licence.\n\n"
                + text)
    return text


rows = []
with open(table_path, encoding="utf-8") as f:
    for line in f:
        pack, family, package, psname, ext = line.rstrip("\n").split("\t")
        rows.append((pack, family, package, psname, ext))

ps_to_path = {ps: os.path.join(fonts_dir, f"{ps}.{ext}") for _, _, _, ps, ext in rows}
if len(ps_to_path) != len(rows):
    fail("a PostScript name appears twice in the catalogue")

licenses = {}
packs = []
for meta in packs_meta:
    fonts = []
    for pack, family, package, psname, ext in rows:
        if pack != meta["productId"]:
            continue
        entry = next((e for e in fonts if e["name"] == family and e["extension"] == ext), None)
        if entry is None:
            if package not in licenses:
                licenses[package] = license_for(package, ps_to_path[psname])
            entry = {"name": family, "license": licenses[package], "extension": ext, "files": []}
            fonts.append(entry)
        entry["files"].append(psname)
    if not fonts:
        fail(f"pack {meta['productId']} has no fonts")
    pack_files = [ps for e in fonts for ps in e["files"]]
    if meta["previewTextFamilyName"] not in pack_files:
        fail(f"{meta['productId']}: preview font {meta['previewTextFamilyName']} is not in the pack")
    packs.append({
        "fonts": fonts,
        "name": meta["name"],
        "productId": meta["productId"],
        "previewText": meta["previewText"],
        "previewBackgroundColor": meta["previewBackgroundColor"],
        "previewTextColor": meta["previewTextColor"],
        "previewTextSize": meta["previewTextSize"],
        "previewTextFamilyName": meta["previewTextFamilyName"],
    })

unused = {r[0] for r in rows} - {m["productId"] for m in packs_meta}
if unused:
    fail(f"rows for unknown packs: {sorted(unused)}")

# Every file must be static (no variation axes), and every preview text fully
# covered by its preview font.
for ps, path in ps_to_path.items():
    if "fvar" in TTFont(path, lazy=True):
        fail(f"{ps} is a variable font")
for pack in packs:
    font = TTFont(ps_to_path[pack["previewTextFamilyName"]], lazy=True)
    cmap = font.getBestCmap()
    # Variation selectors and joiners are never drawn: the shaper consumes them.
    ignorable = lambda c: 0xFE00 <= ord(c) <= 0xFE0F or ord(c) in (0x200C, 0x200D)
    missing = sorted({c for c in pack["previewText"] if ord(c) not in cmap and not ignorable(c)})
    if missing:
        fail(f"{pack['productId']}: {pack['previewTextFamilyName']} lacks "
             + " ".join(f"U+{ord(c):04X}" for c in missing))

with open(json_out, "w", encoding="utf-8") as f:
    json.dump({"packs": packs}, f, ensure_ascii=False, indent=2)
    f.write("\n")

for pack in packs:
    count = sum(len(e["files"]) for e in pack["fonts"])
    print(f"  {pack['productId']:24} {count:3} files  {pack['name']}", file=sys.stderr)
PYTHON

total="$(du -cb "$fonts_dir"/*.ttf "$fonts_dir"/*.otf | tail -n1 | cut -f1)"
note "$(find "$fonts_dir" -maxdepth 1 -type f \( -name '*.ttf' -o -name '*.otf' \) | wc -l) font files, $total bytes"
