#!/usr/bin/env bash
# The 10,000-pack catalogue at start-up, beside its floors, as whole processes on
# the offscreen platform:
#   - the first frame with the large catalogue against a minimal window's
#     (target: within 1.3x; the catalogue is decoded on a thread of its own);
#   - the first frame that shows its cards against a bare cold parse of the same
#     file (catalogparseprobe; target: within 1.2x);
#   - peak memory against the minimal window's (target: at most the file's size
#     plus 50 MB more; the file is read whole).
#
#   bench/catalogue.sh [build dir] [catalogue folder]
#
# The build dir is configured with -DSCRIVA_BUILD_BENCHMARKS=ON and has the targets
# startupprobe baselineprobe catalogparseprobe; the catalogue folder is made by
# bench/make-catalogue.py (made here when not given). Runs alternate in order round
# by round; medians and the spread (lowest to highest quartile) are reported.
set -euo pipefail

build=${1:-build}
bin="$build/bin"
for exe in startupprobe baselineprobe catalogparseprobe; do
  [ -x "$bin/$exe" ] || { echo "catalogue.sh: $bin/$exe missing" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-catalogue.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
catalogue=${2:-}
if [ -z "$catalogue" ]; then
  catalogue="$tmp/catalogue"
  python3 "$(dirname "$0")/make-catalogue.py" "$catalogue" 10000 >/dev/null
fi
catalogue=$(cd "$catalogue" && pwd)

# The app finds its resources beside its executable: a prefix whose resources
# are the large catalogue.
mkdir -p "$tmp/prefix/bin" "$tmp/prefix/share/scriva"
cp "$bin/startupprobe" "$tmp/prefix/bin/"
ln -s "$catalogue" "$tmp/prefix/share/scriva/resources"
probe="$tmp/prefix/bin/startupprobe"

. "$(dirname "${BASH_SOURCE[0]}")/isolated-env.sh"
isolate_home "$tmp"
export QT_QPA_PLATFORM=offscreen
unset QT_QUICK_CONTROLS_STYLE
cat > "$tmp/cards.sh" <<SH
#!/bin/sh
SCRIVA_PROBE_UNTIL_CARDS=1 exec "$probe"
SH
chmod +x "$tmp/cards.sh"

rounds=${ROUNDS:-4}
runs=${RUNS:-8}
names=("minimal window" "scriva first frame" "scriva cards" "bare cold parse")
cmds=("$bin/baselineprobe" "$probe" "$tmp/cards.sh" "$bin/catalogparseprobe $catalogue/fonts.json")
for round in $(seq "$rounds"); do
  order=()
  for i in 0 1 2 3; do
    j=$(( round % 2 == 1 ? i : 3 - i ))
    order+=(-n "${names[$j]}" "${cmds[$j]}")
  done
  hyperfine -N --warmup 2 --runs "$runs" --style basic --export-json "$tmp/times-$round.json" "${order[@]}" >/dev/null
done

peak() {
  for _ in 1 2 3 4 5 6 7; do
    /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n1
  done | sort -n | sed -n 4p
}
base_kb=$(peak "$bin/baselineprobe")
frame_kb=$(peak "$probe")
cards_kb=$(peak "$tmp/cards.sh")
parse_kb=$(peak "$bin/catalogparseprobe" "$catalogue/fonts.json")
file_bytes=$(stat -c %s "$catalogue/fonts.json")

python3 - "$base_kb" "$frame_kb" "$cards_kb" "$parse_kb" "$file_bytes" "$tmp"/times-*.json <<'PY'
import json, statistics, sys
base_kb, frame_kb, cards_kb, parse_kb, file_bytes = map(int, sys.argv[1:6])
times = {}
for path in sys.argv[6:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
def fig(name):
    t = sorted(times[name]); q = statistics.quantiles(t, n=4)
    return statistics.median(t), q[0], q[2], len(t)
for name in times:
    m, lo, hi, n = fig(name)
    print(f"{name:20s} median {m*1000:7.1f} ms  (quartiles {lo*1000:.1f}-{hi*1000:.1f}, {n} runs)")
base, frame, cards, parse = (fig(n)[0] for n in ("minimal window", "scriva first frame", "scriva cards", "bare cold parse"))
print(f"first frame / minimal window: {frame/base:.2f} (target <= 1.30)")
print(f"cards on screen / bare cold parse: {cards/parse:.2f} (target <= 1.20)")
allowed = file_bytes / 2**20 + 50
print(f"peak RSS, median of 7: minimal window {base_kb/1024:.1f} MB, first frame {frame_kb/1024:.1f} MB, "
      f"cards {cards_kb/1024:.1f} MB (+{(cards_kb-base_kb)/1024:.1f} MB), bare parse {parse_kb/1024:.1f} MB "
      f"(target <= +{allowed:.1f} MB: the file's {file_bytes/2**20:.1f} MB + 50 MB)")
PY
