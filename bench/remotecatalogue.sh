#!/usr/bin/env bash
# A 2,000-pack remote catalogue served by nginx on loopback (scripts/serve-catalogue.sh),
# read as the app reads it, beside its floors, as whole processes:
#   - start with the copy on disk (read, signature checked, decoded) against a bare
#     parse of the same file (catalogparseprobe);
#   - start with the copy and one conditional request that nginx answers 304;
#   - a cold fetch (catalogue, signature, check, decode, save) against curl fetching
#     the file plus the bare parse.
#
#   bench/remotecatalogue.sh [build dir] [packs]
#
# The build dir is configured with -DSCRIVA_BUILD_BENCHMARKS=ON and has the targets
# remotecatalogueprobe catalogparseprobe. Medians and the spread (lowest to highest
# quartile) are reported, in milliseconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
packs=${2:-2000}
bin="$build/bin"
for exe in remotecatalogueprobe catalogparseprobe; do
  [ -x "$bin/$exe" ] || { echo "remotecatalogue.sh: $bin/$exe missing" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scriva-remote.XXXXXX")
server=""
trap '[ -n "$server" ] && kill $server 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
/usr/bin/python3 "$root/bench/make-catalogue.py" "$tmp/source" "$packs" >/dev/null
"$root/scripts/publish-catalogue.py" "$tmp/source" "$tmp/served" --key "$tmp/key" --new-key >/dev/null
key=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["publicKey"])' "$tmp/served/catalogue-link.json")
PORT=0 READY_FILE="$tmp/ready" ACCESS_LOG="$tmp/access.log" "$root/scripts/serve-catalogue.sh" "$tmp/served" >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do [ -s "$tmp/ready" ] && break; sleep 0.05; done
url=$(cat "$tmp/ready")
echo "$(du -h "$tmp/served/fonts.json" | cut -f1) catalogue of $packs packs at $url"

probe="$bin/remotecatalogueprobe"
"$probe" fetch "$tmp/copy" "$url" "$key" >/dev/null
parse="$bin/catalogparseprobe $tmp/served/fonts.json"
before=$(grep -c '" 304 ' "$tmp/access.log" || true)
hyperfine -N --warmup 2 --runs 20 --style basic --export-json "$tmp/times.json" \
  -n saved "$probe saved $tmp/copy $url $key" \
  -n revalidate "$probe revalidate $tmp/copy $url $key" \
  -n "bare parse" "$parse" \
  -n "cold fetch" "bash -c 'rm -rf $tmp/cold; $probe fetch $tmp/cold $url $key'" \
  -n "curl + bare parse" "bash -c 'rm -rf $tmp/cold; curl -s -o $tmp/curl.json $url && $bin/catalogparseprobe $tmp/curl.json'" \
  >/dev/null
after=$(grep -c '" 304 ' "$tmp/access.log" || true)
/usr/bin/python3 - "$tmp/times.json" <<'PY'
import json, statistics, sys
for result in json.load(open(sys.argv[1]))["results"]:
    times = sorted(t * 1000 for t in result["times"])
    q = statistics.quantiles(times, n=4)
    print(f"{result['command']:>18}: median {statistics.median(times):7.1f} ms  (quartiles {q[0]:.1f} to {q[2]:.1f})")
PY
echo "revalidations answered 304: $((after - before)) (one request each)"
