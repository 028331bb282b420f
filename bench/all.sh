#!/usr/bin/env bash
# Every speed and memory comparison of the project in one run, each beside its
# floor, then one table of every figure against its target.
#
#   bench/all.sh [build dir]          (default build-bench beside this folder)
#
# Configures and builds the build dir in Release with the benchmarks, fetches the
# large fonts (fetch-bench-fonts.sh), makes catalogues of 2,000 and 10,000 packs, and starts an
# X server of its own (Xvfb) for the runs drawn with OpenGL. Each benchmark's own
# output goes to a log folder (LOGS, default a new folder under /tmp), named at the
# start and the end; SUMMARY=LOGS prints the table again from an earlier run's
# logs. Takes about 35 minutes on two cores; ROUNDS and RUNS are passed on to the
# scripts that take them, GL_ROUNDS (default 3, as offscreen) and GL_LIMIT (seconds,
# default 90) set the scroll under OpenGL. Exits non-zero when a target is missed.
#
# The figures are only as steady as the machine: run it with nothing else busy.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(mkdir -p "${1:-$root/build-bench}" && cd "${1:-$root/build-bench}" && pwd)
logs=${SUMMARY:-${LOGS:-$(mktemp -d "${TMPDIR:-/tmp}/scriva-bench-all.XXXXXX")}}
[ -n "${SUMMARY:-}" ] || { mkdir -p "$logs"; echo "bench/all.sh: logs in $logs"; }

xvfb_pid=
catalogue=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # The generated catalogues (10,000 packs: 169 MB) are made anew by every run.
  [ -n "$catalogue" ] && rm -rf "$catalogue"
  return 0
}
trap cleanup EXIT

step() { printf '\n== %s (%s)\n' "$1" "$(date +%H:%M:%S)"; }

# SUMMARY=LOGS prints the table again from an earlier run's logs.
if [ -z "${SUMMARY:-}" ]; then
  step "build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCRIVA_BUILD_BENCHMARKS=ON \
    -DSCRIVA_BUILD_TESTS=OFF >"$logs/configure.log"
  cmake --build "$build" >"$logs/build.log"

  step "inputs"
  eval "$("$here/fetch-bench-fonts.sh")"
  catalogue="$logs/catalogues"
  for packs in 2000 10000; do
    python3 "$here/make-catalogue.py" "$catalogue/$packs" "$packs" >/dev/null
  done
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp +extension GLX 3>"$logs/xvfb.display" >"$logs/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$logs/xvfb.display" ] && break; sleep 0.1; done
  display=":$(head -n1 "$logs/xvfb.display")"
  [ "$display" != ":" ] || { echo "bench/all.sh: Xvfb did not start" >&2; exit 1; }

  bin="$build/bin"
  json() { echo "--benchmark_out=$logs/$1.json" --benchmark_out_format=json; }

  step "catalogue: loadPacks and the cards' read beside a bare parse, shipped, 2,000 and 10,000 packs"
  # Each size in a process of its own: a catalogue is read at a start, not in a
  # heap that has just held a larger one.
  for packs in 0 2000 10000; do
    # shellcheck disable=SC2046
    SCRIVA_BENCH_CATALOGUES="$catalogue" "$bin/catalogbench" --benchmark_filter="/$packs/" \
      $(json "catalogbench-$packs") >"$logs/catalogbench-$packs.txt" 2>&1
  done
  step "catalogue: 10,000 packs at start-up beside the minimal window and a cold parse"
  "$here/catalogue.sh" "$build" "$catalogue/10000" >"$logs/catalogue.txt" 2>&1
  step "catalogue: a keystroke's pack search over 10,000 packs beside a plain scan"
  # shellcheck disable=SC2046
  "$bin/packsearchbench" $(json packsearchbench) >"$logs/packsearchbench.txt" 2>&1
  step "installs: 50 files with 0, 100 and 1,000 fonts installed, beside their floors"
  # shellcheck disable=SC2046
  "$bin/fontinstallbench" --benchmark_filter='InstallPack|FcListAfterInstall|WithFontsInstalled' \
    $(json fontinstallbench) >"$logs/fontinstallbench.txt" 2>&1
  step "fonts: character lists beside a FreeType walk; a character search keystroke beside a plain scan"
  # shellcheck disable=SC2046
  "$bin/charactersetbench" $(json charactersetbench) >"$logs/charactersetbench.txt" 2>&1
  # shellcheck disable=SC2046
  "$bin/charactersearchbench" $(json charactersearchbench) >"$logs/charactersearchbench.txt" 2>&1
  step "grid: the whole grid scrolled beside a bare GridView, offscreen"
  "$here/gridscroll.sh" "$build" >"$logs/gridscroll-offscreen.txt" 2>&1
  step "grid: the same under Xvfb with OpenGL"
  # The bare grid under OpenGL never reaches the last row: it stops after LIMIT s.
  QPA=xcb DISPLAY="$display" QSG_RHI_BACKEND=opengl ROUNDS=${GL_ROUNDS:-3} LIMIT=${GL_LIMIT:-90} \
    "$here/gridscroll.sh" "$build" >"$logs/gridscroll-opengl.txt" 2>&1
  step "start-up: the mail-client probe beside the xdg-mime helper"
  # shellcheck disable=SC2046
  "$bin/mailprobebench" $(json mailprobebench) >"$logs/mailprobebench.txt" 2>&1
  step "start-up: the complete window beside the minimal window, offscreen"
  "$here/startup.sh" "$build" offscreen >"$logs/startup-offscreen.txt" 2>&1
  step "start-up: the same under Xvfb with OpenGL"
  "$here/startup.sh" "$build" xvfb >"$logs/startup-xvfb.txt" 2>&1
  step "start-up: the complete window with 2,000 packs beside the minimal window, offscreen"
  PACKS=2000 "$here/startup.sh" "$build" offscreen >"$logs/startup-2000.txt" 2>&1
  step "start-up: the composer tab shown the first time beside shown again"
  "$here/composertab.sh" "$build" >"$logs/composertab.txt" 2>&1
  step "pack screen: a pack opened until its rows are drawn beside a bare ListView"
  "$here/packopen.sh" "$build" >"$logs/packopen.txt" 2>&1

fi

step "summary"
python3 - "$logs" <<'PY' | tee "$logs/summary.txt"
import json, os, re, sys

logs = sys.argv[1]
rows = []   # (what, figure, floor or target, ok)

def text(name):
    with open(os.path.join(logs, name)) as f:
        return f.read()

def medians(name):
    """Median real time of each benchmark in ms, and the counters of each run."""
    data = json.load(open(os.path.join(logs, name + ".json")))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times, counters = {}, {}
    # A benchmark with repetitions is read by its median; one without, by its run.
    for wanted in ("iteration", "aggregate"):
        for b in data["benchmarks"]:
            if b.get("run_type", "iteration") != wanted or b.get("aggregate_name", "median") != "median":
                continue
            times[b["run_name"]] = b["real_time"] * scale[b["time_unit"]]
            counters[b["run_name"]] = b
    return times, counters

def check(what, value, limit, shown, floor="", below=False):
    """A figure against its target: at most limit, or under it when below is set."""
    rows.append((what, shown, floor, value < limit if below else value <= limit))

def named(times, prefix):
    """The benchmarks whose names start with prefix: the rest of each name, its time."""
    return [(name[len(prefix):], value) for name, value in times.items() if name.startswith(prefix)]

# The catalogue.
def catalogue():
    for packs, label in ((0, "shipped catalogue"), (2000, "2,000 packs"), (10000, "10,000 packs")):
        t = medians(f"catalogbench-{packs}")[0]
        bare = t[f"BM_BareParse/{packs}/repeats:12"]
        load, cards = t[f"BM_LoadPacks/{packs}/repeats:12"], t[f"BM_Cards/{packs}/repeats:12"]
        unit, scale = ("µs", 1000) if packs == 0 else ("ms", 1)
        rows.append((f"loadPacks, {label}, warm", f"{load * scale:.1f} {unit} ({load / bare:.2f}x)",
                     f"bare parse {bare * scale:.1f} {unit}; no target", None))
        if packs == 2000:
            check(f"cards' read (no licences), {label}, warm", cards / bare, 1.5,
                  f"{cards:.1f} ms ({cards / bare:.2f}x)", f"bare parse {bare:.1f} ms; target <= 1.5x")
    c = text("catalogue.txt")
    frame = float(re.search(r"first frame / minimal window: ([\d.]+)", c).group(1))
    cards = float(re.search(r"cards on screen / bare cold parse: ([\d.]+)", c).group(1))
    extra = float(re.search(r"cards [\d.]+ MB \(\+([\d.]+) MB\)", c).group(1))
    allowed = float(re.search(r"target <= \+([\d.]+) MB", c).group(1))
    check("10,000 packs: first frame", frame, 1.3, f"{frame:.2f}x", "minimal window; target <= 1.3x")
    check("10,000 packs: cards on screen", cards, 1.2, f"{cards:.2f}x", "bare cold parse; target <= 1.2x")
    check("10,000 packs: peak memory", extra, allowed, f"+{extra:.1f} MB",
          f"minimal window; target <= +{allowed:.1f} MB (the file's size + 50 MB)")
    t, _ = medians("packsearchbench")
    (_, keystroke), = named(t, "BM_SearchKeystroke")
    (_, scan), = named(t, "BM_PlainScan")
    check("pack search keystroke, 10,000 packs", keystroke, 20, f"{keystroke:.2f} ms",
          f"plain scan {scan:.2f} ms; target <= 20 ms")

# Installs.
def installs():
    _, counters = medians("fontinstallbench")
    for name, b in counters.items():
        m = re.match(r"BM_InstallWithFontsInstalled/installed:(\d+)/earlierLayout:(\d)", name)
        if not m:
            continue
        if m.group(1) != "1000":
            rows.append((f"install 50 files, {m.group(1)} installed", f"{b['install_median_ms']:.1f} ms",
                         f"empty folder {b['empty_median_ms']:.1f} ms, flushed copy + fc-cache "
                         f"{b['floor_median_ms']:.1f} ms", None))
            continue
        if m.group(2) == "1":
            # Loose files in the font folder that no pack of the catalogue names stay
            # where they are, and each install still rescans them: shown, no target.
            rows.append(("install 50 files beside 1,000 loose files of no pack",
                         f"{b['install_median_ms']:.1f} ms ({b['vs_empty_folder']:.2f}x)",
                         f"empty folder {b['empty_median_ms']:.1f} ms; no target (the files are left in place)", None))
            continue
        layout = "" if m.group(2) == "0" else ", moved from the earlier flat layout"
        check(f"install 50 files, 1,000 installed{layout}: vs empty folder", b["vs_empty_folder"], 1.2,
              f"{b['install_median_ms']:.1f} ms ({b['vs_empty_folder']:.2f}x)",
              f"empty folder {b['empty_median_ms']:.1f} ms; target <= 1.2x")
        check(f"install 50 files, 1,000 installed{layout}: vs copy + fc-cache", b["vs_floor"], 1.2,
              f"{b['install_median_ms']:.1f} ms ({b['vs_floor']:.2f}x)",
              f"flushed copy + fc-cache {b['floor_median_ms']:.1f} ms; target <= 1.2x")

# Fonts and characters.
def characters():
    t, _ = medians("charactersearchbench")
    for query, value in named(t, "SearchKeystroke/"):
        check(f"character search keystroke {query}", value, 20, f"{value:.2f} ms",
              f"plain scan {t.get('PlainScan/' + query, 0):.2f} ms; target <= 20 ms")
    t, _ = medians("charactersetbench")
    for font, value in named(t, "BM_CharacterList/"):
        walk = t["BM_FreeTypeWalk/" + font]
        rows.append((f"character list {font}", f"{value:.2f} ms ({value / walk:.2f}x)",
                     f"FreeType walk {walk:.2f} ms; no target", None))

# The grid.
def grid():
    for platform in ("offscreen", "opengl"):
        g = text(f"gridscroll-{platform}.txt")
        for font, ratio, longest, growth, jump in re.findall(
                r"\n(\S+): \d+ runs.*?frame ratio screen/minimal ([\d.]+) \(target <= 1.2\); longest frame ([\d.]+) ms"
                r" \(<= 50\); memory growth ([\d.]+) MB \(<= 150\); jump ([\d.]+) ms", g, re.S):
            label = f"grid {font}, {platform}"
            check(f"{label}: frame time", float(ratio), 1.2, f"{float(ratio):.2f}x", "bare GridView; target <= 1.2x")
            check(f"{label}: longest frame", float(longest), 50, f"{float(longest):.1f} ms", "target <= 50 ms")
            check(f"{label}: memory growth", float(growth), 150, f"+{float(growth):.1f} MB", "target <= +150 MB")
            check(f"{label}: End", float(jump), 20, f"{float(jump):.1f} ms", "target < 20 ms", below=True)

# Start-up.
def startup():
    t, _ = medians("mailprobebench")
    for setup, value in named(t, "BM_MailtoProbe"):
        where = setup[1:] if setup.startswith("/") else "on this machine"
        check(f"mail-client probe {where}", value, 1, f"{value * 1000:.0f} µs",
              f"xdg-mime {t.get('BM_XdgMimeProgram/iterations:20', 0):.0f} ms; target < 1 ms", below=True)
    for platform, log in (("offscreen", "offscreen"), ("xvfb", "xvfb"), ("2,000 packs offscreen", "2000")):
        s = text(f"startup-{log}.txt")
        m = re.search(r"scriva: ratio ([\d.]+) .*?\+([\d.]+) MB", s)
        check(f"start-up {platform}: window complete", float(m.group(1)), 1.3, f"{float(m.group(1)):.2f}x",
              "minimal window's first frame; target <= 1.3x")
        if log != "2000":
            check(f"start-up {platform}: peak memory", float(m.group(2)), 25, f"+{float(m.group(2))} MB",
                  "minimal window; target <= +25 MB")
    m = re.search(r"ratio ([\d.]+) \(target <= 2.00\)", text("composertab.txt"))
    check("composer tab: first showing", float(m.group(1)), 2, f"{float(m.group(1)):.2f}x",
          "the same tab shown again; target <= 2x")
    for kind, target in (("first", 3.0), ("again", 2.0)):
        m = re.search(rf"pack opened, {kind}: ([\d.]+)x", text("packopen.txt"))
        check(f"pack opened, {kind}", float(m.group(1)), target, f"{float(m.group(1)):.2f}x",
              f"a bare ListView of the same rows; target <= {target:.0f}x")

# A section whose logs are missing (a step that failed or did not run) says so.
for section, title in [(catalogue, "the catalogue"), (installs, "installs"), (characters, "fonts and characters"),
                       (grid, "the grid"), (startup, "start-up")]:
    try:
        section()
    except (OSError, KeyError, AttributeError, StopIteration, ValueError) as error:
        rows.append((title, "no figures", f"{type(error).__name__}: {error}", False))

width = max(len(r[0]) for r in rows)
missed = 0
for what, figure, floor, ok in rows:
    mark = "" if ok is None else ("met" if ok else "MISSED")
    missed += ok is False
    print(f"{what:<{width}}  {figure:>22}  {mark:6}  {floor}")
print(f"\n{len([r for r in rows if r[3] is not None]) - missed} targets met, {missed} missed")
sys.exit(1 if missed else 0)
PY
status=${PIPESTATUS[0]}
echo "bench/all.sh: logs in $logs"
exit "$status"
