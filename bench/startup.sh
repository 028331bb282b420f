#!/usr/bin/env bash
# Start-up time and peak memory of Scriva beside a minimal Qt Quick Controls
# window in the same style, both as whole processes: Scriva ends at the first
# frame of its complete window (the menu bar with its menus, the tab bar and the
# catalogue's first cards, all live controls; see startupprobe.cpp), the minimal
# window at its first frame. On the offscreen platform, or on an X server of its
# own (Xvfb) drawing with OpenGL, as on a desktop.
#
#   bench/startup.sh [build dir] [offscreen|xvfb] [second build dir]
#                                 (built with -DSCRIVA_BUILD_BENCHMARKS=ON)
#   PACKS=2000 bench/startup.sh ...   with a catalogue of that many packs
#                                     (bench/make-catalogue.py) in place of the shipped one
#
# A second build's startupprobe, when given, is timed in the same rounds beside
# the first (before and after a change, say), against the same minimal window.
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
other=${3:-}
bin="$build/bin"
case "$platform" in
  offscreen|xvfb) ;;
  *) echo "startup.sh: platform is offscreen or xvfb, not $platform" >&2; exit 2 ;;
esac
for exe in startupprobe baselineprobe; do
  [ -x "$bin/$exe" ] || { echo "startup.sh: $bin/$exe missing; build targets startupprobe baselineprobe" >&2; exit 1; }
done
if [ -n "$other" ]; then
  [ -x "$other/bin/startupprobe" ] || { echo "startup.sh: $other/bin/startupprobe missing" >&2; exit 1; }
  # Absolute, as the runs below may start elsewhere.
  other=$(cd "$other" && pwd)
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-startup.XXXXXX")
xvfb_pid=
bus_pid=
cleanup() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
probe="$bin/startupprobe"
if [ -n "${PACKS:-}" ]; then
  # The app finds its resources beside its executable: a prefix whose resources
  # are the large catalogue.
  python3 "$(dirname "${BASH_SOURCE[0]}")/make-catalogue.py" "$tmp/catalogue" "$PACKS" >/dev/null
  mkdir -p "$tmp/prefix/bin" "$tmp/prefix/share/scriva"
  cp "$bin/startupprobe" "$tmp/prefix/bin/"
  ln -s "$tmp/catalogue" "$tmp/prefix/share/scriva/resources"
  probe="$tmp/prefix/bin/startupprobe"
fi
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

# The programs in several short rounds, in turns and in an order that changes
# from round to round, so that a change in the machine's load during the run
# weighs on all alike rather than on whichever ran in that stretch. Medians are
# taken over every round.
rounds=${ROUNDS:-4}
runs=${RUNS:-10}
commands=("minimal window" "$bin/baselineprobe" "scriva" "$probe")
[ -n "$other" ] && commands+=("scriva ($other)" "$other/bin/startupprobe")
count=$((${#commands[@]} / 2))
for round in $(seq "$rounds"); do
  # Round r starts with program r (modulo their number); every other round runs
  # them backwards from there.
  order=()
  for i in $(seq 0 $((count - 1))); do
    if [ $((round % 2)) -eq 1 ]; then k=$(((round - 1 + i) % count)); else k=$(((round - 1 - i + 2 * count) % count)); fi
    order+=(-n "${commands[2 * k]}" "${commands[2 * k + 1]}")
  done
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
peaks=("$(peak "$bin/baselineprobe")" "$(peak "$probe")")
[ -n "$other" ] && peaks+=("$(peak "$other/bin/startupprobe")")

names=()
for i in $(seq 0 $((count - 1))); do names+=("${commands[2 * i]}"); done
PACKS=${PACKS:-} python3 - "$platform" "$tmp" "${#names[@]}" "${names[@]}" "${peaks[@]}" <<'PY'
import glob, json, os, statistics, sys
platform, tmp, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
names = sys.argv[4:4 + count]
peaks = dict(zip(names, (int(kb) for kb in sys.argv[4 + count:])))
times = {name: [] for name in names}
# Processor time (user + system), a mean per round: steadier than wall time on a
# loaded machine.
cpu = {name: [] for name in names}
for path in glob.glob(os.path.join(tmp, "times-*.json")):
    for result in json.load(open(path))["results"]:
        times[result["command"]] += result["times"]
        cpu[result["command"]].append(result["user"] + result["system"])
def spread(values):
    q = statistics.quantiles(values, n=4)
    return f"quartiles {q[0]*1000:.1f}-{q[2]*1000:.1f}, min {min(values)*1000:.1f}"
floor = "minimal window"
base = statistics.median(times[floor])
base_cpu = statistics.median(cpu[floor])
width = max(len(name) for name in names)
caches = "cold shader caches" if os.environ.get("COLD") == "1" else "warm shader caches"
print()
catalogue = f"{os.environ['PACKS']} packs" if os.environ.get("PACKS") else "shipped catalogue"
print(f"platform {platform}, {caches}, {catalogue}; Scriva's window complete, the minimal window's first frame; "
      f"median of {len(times[floor])} runs each:")
for name in names:
    print(f"  {name:<{width}} {statistics.median(times[name])*1000:.1f} ms ({spread(times[name])})")
ok = True
for name in names[1:]:
    ratio = statistics.median(times[name]) / base
    extra_mb = (peaks[name] - peaks[floor]) / 1024
    app_cpu = statistics.median(cpu[name])
    print(f"{name}: ratio {ratio:.2f} (target <= 1.30); processor time, median of round means, "
          f"{app_cpu*1000:.1f} ms against {base_cpu*1000:.1f} ms, ratio {app_cpu/base_cpu:.2f}; "
          f"peak RSS, median, {peaks[name]/1024:.1f} MB against {peaks[floor]/1024:.1f} MB, +{extra_mb:.1f} MB (target <= 25)")
    if name == "scriva":
        ok = ratio <= 1.30 and extra_mb <= 25
print("within targets" if ok else "OUTSIDE TARGETS")
PY
