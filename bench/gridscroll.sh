#!/usr/bin/env bash
# The character grid of each large font scrolled end to end, beside a bare GridView
# of the same cells in the same window, in alternating order, one process per run.
#
#   eval "$(bench/fetch-bench-fonts.sh)"
#   bench/gridscroll.sh [build dir]        (configured with -DSCRIVA_BUILD_BENCHMARKS=ON)
#
# Platform: offscreen by default; QPA=xcb with DISPLAY set runs it under X (Xvfb)
# with OpenGL. ROUNDS runs of each (default 3). A run that has not reached the
# last row after LIMIT seconds (default 180) stops there and reports the frames it
# drew: the bare grid under OpenGL never gets there. Targets: resident memory no more
# than 150 MB above what it was when the grid opened; frames within 1.2x the bare
# grid's, none over 50 ms; End shows the last row in under 20 ms.
set -euo pipefail

build=${1:-build}
exe="$build/bin/gridscrollbench"
[ -x "$exe" ] || { echo "gridscroll.sh: $exe missing; build the target gridscrollbench" >&2; exit 1; }
[ -n "${SCRIVA_BENCH_FONTS:-}" ] || { echo 'gridscroll.sh: run eval "$(bench/fetch-bench-fonts.sh)" first' >&2; exit 1; }
IFS=: read -r -a fonts <<<"$SCRIVA_BENCH_FONTS"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-gridscroll.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/isolated-env.sh"
folders=()
for font in "${fonts[@]}"; do folders+=("$(dirname "$font")"); done
isolate_home "$tmp" "${folders[@]}"
export QT_QPA_PLATFORM=${QPA:-offscreen}
export QSG_RENDER_LOOP=${QSG_RENDER_LOOP:-basic}
fc-cache >/dev/null 2>&1 || true

rounds=${ROUNDS:-3}
results="$tmp/results.jsonl"
for font in "${fonts[@]}"; do
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then order=(minimal screen); else order=(screen minimal); fi
    for variant in "${order[@]}"; do
      # A run stuck beyond its limit (two minutes past it) is killed and reports nothing.
      SCRIVA_SCROLL_LIMIT=${LIMIT:-180} timeout $((${LIMIT:-180} + 120)) "$exe" "$variant" "$font" \
        ${WIDTH:-390} ${HEIGHT:-844} | tee -a "$results" || echo "$variant $(basename "$font"): failed" >&2
    done
  done
done

python3 - "$results" <<'PY'
import json, statistics, sys
runs = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
def med(xs): return statistics.median(xs)
for font in dict.fromkeys(r["font"] for r in runs):
    by = {v: [r for r in runs if r["font"] == font and r["variant"] == v] for v in ("screen", "minimal")}
    print(f"\n{font}: {len(by['screen'])} runs of the screen, {len(by['minimal'])} of the bare grid (median [min-max])")
    if not by["screen"] or not by["minimal"]:
        continue
    for v in ("screen", "minimal"):
        short = [r for r in by[v] if not r.get("reached_end", True)]
        if short:
            print(f"  {v}: {len(short)} of {len(by[v])} runs stopped before the last row, after"
                  f" {min(r['frames'] for r in short)}-{max(r['frames'] for r in short)} frames; their figures are of those frames")
    for key in ("median_ms", "cpu_per_frame_ms", "p95_ms", "max_ms", "frames_over_50ms", "open_ms", "jump_ms",
                "jump_cpu_ms", "rss_open_mb", "rss_peak_mb"):
        cells = []
        for v in ("screen", "minimal"):
            xs = [r.get(key, 0) for r in by[v]]
            cells.append(f"{v} {med(xs):8.2f} [{min(xs):.2f}-{max(xs):.2f}]")
        print(f"  {key:12} " + "   ".join(cells))
    s, m = by["screen"], by["minimal"]
    ratio = med([r["median_ms"] for r in s]) / med([r["median_ms"] for r in m])
    growth = med([r["rss_peak_mb"] - r["rss_open_mb"] for r in s])
    print(f"  frame ratio screen/minimal {ratio:.2f} (target <= 1.2); longest frame {max(r['max_ms'] for r in s):.1f} ms (<= 50);"
          f" memory growth {growth:.1f} MB (<= 150); jump {med([r['jump_ms'] for r in s]):.1f} ms (< 20)")
PY
