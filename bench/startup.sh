#!/usr/bin/env bash
# Start-up time and peak memory of Scriva beside a minimal Qt Quick Controls
# window in the same style, both as whole processes, each ending at its first
# frame (frameSwapped): on the offscreen platform, or on an X server of its own
# (Xvfb) drawing with OpenGL, as on a desktop.
#
#   bench/startup.sh [build dir] [offscreen|xvfb]   (built with -DSCRIVA_BUILD_BENCHMARKS=ON)
#
# The runs follow each other with no pause, so that whatever one start leaves
# running (a helper process, say) weighs on the next.
#
# Targets: Scriva within 1.3x the minimal window's time, at most 25 MB more peak
# memory. Every run gets the same private HOME, XDG folders and fontconfig cache
# (warmed by the first runs), so the user's own settings and fonts are never read.
# The shader caches (Mesa's and Qt's, in the XDG cache folder) are warm too, as
# at a user's every start but the first; COLD=1 empties them before every run,
# as at a first start.
set -euo pipefail

build=${1:-build}
platform=${2:-offscreen}
bin="$build/bin"
case "$platform" in
  offscreen|xvfb) ;;
  *) echo "startup.sh: platform is offscreen or xvfb, not $platform" >&2; exit 2 ;;
esac
for exe in startupprobe baselineprobe; do
  [ -x "$bin/$exe" ] || { echo "startup.sh: $bin/$exe missing; build targets startupprobe baselineprobe" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-startup.XXXXXX")
xvfb_pid=
bus_pid=
cleanup() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/isolated-env.sh"
isolate_home "$tmp"
if [ "$platform" = xvfb ]; then
  command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb missing (apt-get install xvfb)" >&2; exit 1; }
  # A display of its own: Xvfb picks a free number and writes it once ready.
  Xvfb -displayfd 3 -screen 0 1180x820x24 -nolisten tcp +extension GLX 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  display=$(head -n1 "$tmp/display")
  [ -n "$display" ] || { echo "startup.sh: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl
  unset WAYLAND_DISPLAY
  # A session bus of its own, as a desktop has: without one, every X11 Qt program
  # tries to start one (dbus-launch) before its first frame.
  if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$tmp/bus" 4>"$tmp/bus.pid"
    bus_pid=$(head -n1 "$tmp/bus.pid")
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus")
  fi
  # Say what draws, once: both programs must draw through OpenGL.
  QSG_INFO=1 "$bin/baselineprobe" 2>&1 | grep -m2 -E 'GL_RENDERER|backend' >&2 || true
else
  export QT_QPA_PLATFORM=offscreen
fi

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
  prepare=()
  if [ "${COLD:-0}" = 1 ]; then
    prepare=(--prepare "sh -c 'rm -rf \"\$XDG_CACHE_HOME\"/mesa_shader_cache \"\$XDG_CACHE_HOME\"/qtshadercache-*'")
  fi
  hyperfine --shell=none --warmup 3 --runs "$runs" --style basic "${prepare[@]}" \
    --export-json "$tmp/times-$round.json" "${order[@]}"
done

# Peak resident memory: the median of several runs of each.
peak() {
  for _ in 1 2 3 4 5 6 7; do
    [ "${COLD:-0}" = 1 ] && rm -rf "$XDG_CACHE_HOME"/mesa_shader_cache "$XDG_CACHE_HOME"/qtshadercache-*
    /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n1
  done | sort -n | sed -n 4p
}
base_kb=$(peak "$bin/baselineprobe")
app_kb=$(peak "$bin/startupprobe")

python3 - "$platform" "$base_kb" "$app_kb" "$tmp"/times-*.json <<'PY'
import json, statistics, sys
times = {"minimal window": [], "scriva": []}
# Processor time (user + system), a mean per round: steadier than wall time on a
# loaded machine.
cpu = {"minimal window": [], "scriva": []}
for path in sys.argv[4:]:
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
        cpu[result["command"]].append(result["user"] + result["system"])
def spread(values):
    q = statistics.quantiles(values, n=4)
    return f"quartiles {q[0]*1000:.1f}-{q[2]*1000:.1f}, min {min(values)*1000:.1f}"
base = statistics.median(times["minimal window"])
app = statistics.median(times["scriva"])
base_kb, app_kb = int(sys.argv[2]), int(sys.argv[3])
ratio = app / base
extra_mb = (app_kb - base_kb) / 1024
print()
import os
caches = "cold shader caches" if os.environ.get("COLD") == "1" else "warm shader caches"
print(f"platform {sys.argv[1]}, {caches}, first frame, median of {len(times['scriva'])} runs each:")
print(f"  minimal window {base*1000:.1f} ms ({spread(times['minimal window'])})")
print(f"  scriva         {app*1000:.1f} ms ({spread(times['scriva'])})")
print(f"  ratio {ratio:.2f} (target <= 1.30)")
base_cpu, app_cpu = statistics.median(cpu["minimal window"]), statistics.median(cpu["scriva"])
print(f"processor time, median of round means: minimal window {base_cpu*1000:.1f} ms, scriva {app_cpu*1000:.1f} ms, ratio {app_cpu/base_cpu:.2f}")
print(f"peak RSS, median: minimal window {base_kb/1024:.1f} MB, scriva {app_kb/1024:.1f} MB, +{extra_mb:.1f} MB (target <= 25)")
ok = ratio <= 1.30 and extra_mb <= 25
print("within targets" if ok else "OUTSIDE TARGETS")
PY
