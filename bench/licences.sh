#!/usr/bin/env bash
# The licences screen opened over a catalogue, as whole processes on the offscreen
# platform (licencesprobe): the time from the tap on the licences row to the first
# frame that shows licence text, and the process's resident memory before the tap,
# at that frame and at its peak; then the time until the whole catalogue is read
# and the memory then. The shipped catalogue and a large one alternate,
# run by run; medians and the range are reported.
#
#   bench/licences.sh [build dir] [catalogue folder]
#
# The build dir is configured with -DSCRIVA_BUILD_BENCHMARKS=ON and has the target
# licencesprobe; the catalogue folder is made by bench/make-catalogue.py (made here
# when not given). RUNS (default 7) runs of each; TIMEOUT (default 300) seconds at
# most for one.
set -euo pipefail

build=${1:-build}
probe_bin="$build/bin/licencesprobe"
[ -x "$probe_bin" ] || { echo "licences.sh: $probe_bin missing" >&2; exit 1; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-licences.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
catalogue=${2:-}
if [ -z "$catalogue" ]; then
  catalogue="$tmp/catalogue"
  python3 "$here/make-catalogue.py" "$catalogue" 10000 >/dev/null
fi
catalogue=$(cd "$catalogue" && pwd)

# The app finds its resources beside its executable: one prefix per catalogue.
for name in shipped large; do
  mkdir -p "$tmp/$name/bin" "$tmp/$name/share/scriva"
  cp "$probe_bin" "$tmp/$name/bin/"
done
ln -s "$here/../resources" "$tmp/shipped/share/scriva/resources"
ln -s "$catalogue" "$tmp/large/share/scriva/resources"

. "$here/isolated-env.sh"
isolate_home "$tmp"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/scriva"
printf '[General]\nscriva.whatsnew.1.8.1=1.8.1\n' > "$XDG_CONFIG_HOME/scriva/scriva.conf"

runs=${RUNS:-7}
for run in $(seq "$runs"); do
  order=(shipped large)
  [ $((run % 2)) -eq 0 ] && order=(large shipped)
  for name in "${order[@]}"; do
    if out=$(timeout "${TIMEOUT:-300}" "$tmp/$name/bin/licencesprobe" 2>/dev/null) && grep -q '^all read' <<<"$out"; then
      echo "$name $(grep '^licences shown' <<<"$out") $(grep '^all read' <<<"$out")" >> "$tmp/results"
    else
      echo "$name did not show the licences within ${TIMEOUT:-300} s" | tee -a "$tmp/failed"
    fi
  done
done

python3 - "$tmp/results" <<'PY'
import re, statistics, sys
rows = {}
for line in open(sys.argv[1]) if __import__("os").path.exists(sys.argv[1]) else []:
    name = line.split()[0]
    rows.setdefault(name, []).append(tuple(map(float, re.findall(r"([0-9.]+) (?:ms|MB)", line))))
for name, values in rows.items():
    cols = list(zip(*values))
    def fig(i, unit):
        return f"{statistics.median(cols[i]):.1f} {unit} ({min(cols[i]):.1f}-{max(cols[i]):.1f})"
    print(f"{name:8s} opened in {fig(0, 'ms')}; resident before {fig(1, 'MB')}, "
          f"at the first text {fig(2, 'MB')}; all read after {fig(4, 'ms')}, resident then {fig(5, 'MB')}, "
          f"peak {fig(6, 'MB')}; {len(values)} runs")
PY
