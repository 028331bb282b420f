#!/usr/bin/env bash
# The composer tab shown the first time beside the same tab shown again, on the
# offscreen platform: composertabprobe run RUNS times as a whole process (a
# process shows the tab for the first time once), each showing the tab once
# more ROUNDS times. Target: the first showing within 2x the later ones.
#
#   bench/composertab.sh [build dir]     (built with -DSCRIVA_BUILD_BENCHMARKS=ON)
set -euo pipefail

build=${1:-build}
probe="$build/bin/composertabprobe"
[ -x "$probe" ] || { echo "composertab.sh: $probe missing; build target composertabprobe" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-composertab.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/isolated-env.sh"
isolate_home "$tmp"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

runs=${RUNS:-10}
for _ in $(seq "$runs"); do
  "$probe" >>"$tmp/times.txt"
done
python3 - "$tmp/times.txt" <<'PY'
import statistics, sys
first, again = [], []
for line in open(sys.argv[1]):
    kind, ms = line.split()
    (first if kind == "first" else again).append(float(ms))
def spread(values):
    q = statistics.quantiles(values, n=4)
    return f"quartiles {q[0]:.1f}-{q[2]:.1f}, min {min(values):.1f}"
f, a = statistics.median(first), statistics.median(again)
print(f"composer tab, first showing: median {f:.1f} ms of {len(first)} ({spread(first)})")
print(f"composer tab, shown again:   median {a:.1f} ms of {len(again)} ({spread(again)})")
print(f"ratio {f / a:.2f} (target <= 2.00)")
print("within target" if f / a <= 2 else "OUTSIDE TARGET")
PY
