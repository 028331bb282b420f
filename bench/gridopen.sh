#!/usr/bin/env bash
# The time from opening a font's character grid to its first frame, in a window
# already on screen, for the shipped fonts and the large ones, beside a bare
# GridView of the same cells; with more build directories, their grids too (earlier
# commits built with benchmarks), all in rotating order, one process per run.
#
#   eval "$(bench/fetch-bench-fonts.sh)"
#   bench/gridopen.sh [build dir] [other build dir ...]   (configured with -DSCRIVA_BUILD_BENCHMARKS=ON)
#
# Platform: offscreen by default; QPA=xcb with DISPLAY set runs it under X (Xvfb)
# with OpenGL. ROUNDS rounds (default 5); FONTS, a list of shipped font files by
# name, replaces the default choice. The *_cpu_ms columns are the CPU time of the
# thread that draws: on a busy machine they are the steadier figures.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
others=("${@:2}")
for b in "$build" "${others[@]}"; do
  [ -x "$b/bin/gridscrollbench" ] || { echo "gridopen.sh: $b/bin/gridscrollbench missing; build the target gridscrollbench" >&2; exit 1; }
done
shipped="$here/../resources/fonts"
read -r -a names <<<"${FONTS:-Lato-Regular.ttf DejaVuSans.ttf NotoSansSymbols2-Regular.ttf NotoColorEmoji.ttf}"
fonts=()
for name in "${names[@]}"; do
  [ -f "$shipped/$name" ] && fonts+=("$shipped/$name") || echo "gridopen.sh: no $name among the shipped fonts" >&2
done
if [ -n "${SCRIVA_BENCH_FONTS:-}" ]; then
  IFS=: read -r -a large <<<"$SCRIVA_BENCH_FONTS"
  fonts+=("${large[@]}")
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-gridopen.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
. "$here/isolated-env.sh"
folders=()
for font in "${fonts[@]}"; do folders+=("$(dirname "$font")"); done
isolate_home "$tmp" "${folders[@]}"
export QT_QPA_PLATFORM=${QPA:-offscreen}
export QSG_RENDER_LOOP=${QSG_RENDER_LOOP:-basic}
fc-cache >/dev/null 2>&1 || true

# Each side: a label, a build and a variant.
sides=("$build screen $build" "$build minimal $build")
for b in "${others[@]}"; do sides+=("$b screen $b"); done
rounds=${ROUNDS:-5}
results="$tmp/results.jsonl"
for round in $(seq "$rounds"); do
  for font in "${fonts[@]}"; do
    # Rotate the order of the sides from round to round.
    n=${#sides[@]}
    for i in $(seq 0 $((n - 1))); do
      read -r label variant dir <<<"${sides[$(((i + round) % n))]}"
      line=$(timeout "${RUN_TIMEOUT:-120}" "$dir/bin/gridscrollbench" --open "$variant" "$font" ${WIDTH:-390} ${HEIGHT:-844}) || {
        echo "gridopen.sh: $label $variant $(basename "$font") failed" >&2; continue; }
      echo "$line" | python3 -c 'import json,sys; r=json.loads(sys.stdin.read()); r["side"]=sys.argv[1]; print(json.dumps(r))' "$label $variant" >> "$results"
    done
  done
done

python3 - "$results" <<'PY'
import json, statistics, sys
runs = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
sides = list(dict.fromkeys(r["side"] for r in runs))
for font in dict.fromkeys(r["font"] for r in runs):
    rs = [r for r in runs if r["font"] == font]
    print(f"\n{font}: {max(r['characters'] for r in rs)} characters (median [min-max] ms over {len(rs) // len(sides)} rounds)")
    for side in sides:
        xs = [r for r in rs if r["side"] == side]
        if not xs:
            continue
        cells = []
        for key in ("open_ms", "open_cpu_ms", "make_ms", "reopen_ms", "jump_ms", "jump_cpu_ms"):
            v = [r.get(key, 0) for r in xs]
            cells.append(f"{key} {statistics.median(v):7.1f} [{min(v):.1f}-{max(v):.1f}]")
        growth = statistics.median([r["rss_open_mb"] - r["rss_before_mb"] for r in xs])
        print(f"  {side:40} " + "   ".join(cells) + f"   memory +{growth:.1f} MB")
PY
