#!/usr/bin/env bash
# Start-up time and peak memory of Scriva beside a minimal Qt Quick Controls
# window in the same style, both as whole processes on the offscreen platform,
# each ending at its first frame (frameSwapped).
#
#   bench/startup.sh [build dir]     (configured with -DSCRIVA_BUILD_BENCHMARKS=ON)
#
# Targets: Scriva within 1.3x the minimal window's time, at most 25 MB more peak
# memory. Every run gets the same private HOME, XDG folders and fontconfig cache
# (warmed by the first runs), so the user's own settings and fonts are never read.
set -euo pipefail

build=${1:-build}
bin="$build/bin"
for exe in startupprobe baselineprobe; do
  [ -x "$bin/$exe" ] || { echo "startup.sh: $bin/$exe missing; build targets startupprobe baselineprobe" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-startup.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
export XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime"
cat > "$tmp/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$tmp/fonts.conf"
export QT_QPA_PLATFORM=offscreen
unset QT_QUICK_CONTROLS_STYLE

# Both programs in several short rounds, in turns and in alternating order, so
# that a change in the machine's load during the run weighs on both alike rather
# than on whichever ran in that stretch. Medians are taken over every round.
rounds=${ROUNDS:-4}
runs=${RUNS:-10}
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    order=(-n "minimal window" "$bin/baselineprobe" -n "scriva" "$bin/startupprobe")
  else
    order=(-n "scriva" "$bin/startupprobe" -n "minimal window" "$bin/baselineprobe")
  fi
  hyperfine --shell=none --warmup 3 --runs "$runs" --style basic \
    --export-json "$tmp/times-$round.json" "${order[@]}"
done

# Peak resident memory: the median of several runs of each.
peak() {
  for _ in 1 2 3 4 5 6 7; do
    /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n1
  done | sort -n | sed -n 4p
}
base_kb=$(peak "$bin/baselineprobe")
app_kb=$(peak "$bin/startupprobe")

python3 - "$base_kb" "$app_kb" "$tmp"/times-*.json <<'PY'
import json, statistics, sys
times = {"minimal window": [], "scriva": []}
for path in sys.argv[3:]:
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
base = statistics.median(times["minimal window"])
app = statistics.median(times["scriva"])
base_kb, app_kb = int(sys.argv[1]), int(sys.argv[2])
ratio = app / base
extra_mb = (app_kb - base_kb) / 1024
print()
print(f"first frame, median of {len(times['scriva'])} runs each: minimal window {base*1000:.1f} ms, scriva {app*1000:.1f} ms, ratio {ratio:.2f} (target <= 1.30)")
print(f"peak RSS, median:    minimal window {base_kb/1024:.1f} MB, scriva {app_kb/1024:.1f} MB, +{extra_mb:.1f} MB (target <= 25)")
ok = ratio <= 1.30 and extra_mb <= 25
print("within targets" if ok else "OUTSIDE TARGETS")
PY
