#!/usr/bin/env bash
# A pack opened until its rows are drawn, beside a bare ListView of the same rows
# in the same fonts, on the offscreen platform: packopenprobe run RUNS times in
# each mode as whole processes, alternating (a process opens its first pack once),
# each opening ROUNDS more packs. Targets: the first pack of a process within 3x
# the bare list's first showing, later packs within 2x the bare list shown again.
#
#   bench/packopen.sh [build dir]     (built with -DSCRIVA_BUILD_BENCHMARKS=ON)
set -euo pipefail

build=${1:-build}
probe="$build/bin/packopenprobe"
[ -x "$probe" ] || { echo "packopen.sh: $probe missing; build target packopenprobe" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-packopen.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/isolated-env.sh"
isolate_home "$tmp"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

runs=${RUNS:-8}
for _ in $(seq "$runs"); do
  "$probe" app | sed 's/^/app /' >>"$tmp/times.txt"
  "$probe" bare | sed 's/^/bare /' >>"$tmp/times.txt"
done
python3 - "$tmp/times.txt" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    mode, kind, ms = line.split()
    times.setdefault((mode, kind), []).append(float(ms))
def show(mode, kind):
    v = times[(mode, kind)]
    q = statistics.quantiles(v, n=4)
    print(f"{mode:4} {kind:5}: median {statistics.median(v):6.1f} ms of {len(v):3} "
          f"(quartiles {q[0]:.1f}-{q[2]:.1f}, min {min(v):.1f}, max {max(v):.1f})")
    return statistics.median(v)
ok = True
for kind, target in (("first", 3.0), ("again", 2.0)):
    app, bare = show("app", kind), show("bare", kind)
    ratio = app / bare
    ok &= ratio <= target
    print(f"pack opened, {kind}: {ratio:.2f}x the bare list (target <= {target:.1f}x)")
print("within target" if ok else "OUTSIDE TARGET")
PY
