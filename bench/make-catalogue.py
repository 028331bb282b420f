#!/usr/bin/env python3
"""Writes a large catalogue for the benchmarks: the shipped packs repeated, in
order, under new product ids, until there are as many packs as asked for.

    bench/make-catalogue.py OUT_DIR [PACKS]     (default 10000 packs, about 169 MB)

OUT_DIR receives fonts.json and a folder "fonts" of the shipped font files (hard
links where the file system allows, copies otherwise: a resource folder's lookups
never follow a link out of it), so that it serves as a resource folder for
loadPacks, the benchmarks and the start-up probes. Copies after the first carry their number in the pack's name as
well, so that a search over names has something to tell apart.
"""
import json
import os
import shutil
import sys

here = os.path.dirname(os.path.abspath(__file__))
resources = os.path.join(here, "..", "resources")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    with open(os.path.join(resources, "fonts.json"), encoding="utf-8") as f:
        shipped = json.load(f)["packs"]
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "fonts.json")
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write('{\n  "packs": [\n')
        for i in range(count):
            copy, pack = divmod(i, len(shipped))
            pack = dict(shipped[pack])
            if copy:
                pack["name"] = f"{pack['name']} {copy + 1}"
                pack["productId"] = f"{pack['productId']}.copy{copy + 1}"
            f.write(json.dumps(pack, ensure_ascii=False, indent=2))
            f.write(",\n" if i + 1 < count else "\n")
        f.write("  ]\n}\n")
    os.replace(path + ".part", path)
    fonts = os.path.join(out, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for name in os.listdir(os.path.join(resources, "fonts")):
        source, target = os.path.join(resources, "fonts", name), os.path.join(fonts, name)
        if os.path.exists(target):
            continue
        try:
            os.link(source, target)
        except OSError:
            shutil.copyfile(source, target)
    print(path)


if __name__ == "__main__":
    main()
