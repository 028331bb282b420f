#!/usr/bin/env bash
# Serves a remote catalogue with nginx (Debian's nginx-light) on this computer.
#
#   scripts/serve-catalogue.sh [FOLDER]
#
# FOLDER is a catalogue made by scripts/publish-catalogue.py. Without one, the bundled
# catalogue (resources/) is published into a temporary folder with a new key, so that
# a newcomer has a second catalogue to add. Runs in the foreground until Ctrl+C.
#
# Environment: PORT (default 8765; 0 picks a free one), HOST (default 127.0.0.1),
# TLS_CERT and TLS_KEY (PEM files: HTTPS in place of HTTP, as the tests use it),
# READY_FILE (the address is written there once nginx listens), ACCESS_LOG (where
# nginx logs each request; the tests count requests there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "serve-catalogue: nginx not found (apt-get install nginx-light)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/serve-catalogue.XXXXXX")
trap 'rm -rf "$work"' EXIT

folder=${1:-}
if [ -z "$folder" ]; then
  folder="$work/catalogue"
  "$root/scripts/publish-catalogue.py" "$root/resources" "$folder" --key "$work/key" --new-key \
    --name "Scriva sample" >/dev/null
fi
folder=$(cd "$folder" && pwd)
[ -f "$folder/fonts.json" ] && [ -f "$folder/fonts.json.sig" ] ||
  { echo "serve-catalogue: $folder holds no fonts.json and fonts.json.sig" >&2; exit 1; }

host=${HOST:-127.0.0.1}
port=${PORT:-8765}
if [ "$port" = 0 ]; then
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
fi
scheme=http
listen="listen $host:$port;"
tls=""
if [ -n "${TLS_CERT:-}" ]; then
  scheme=https
  listen="listen $host:$port ssl http2;"
  tls="ssl_certificate $TLS_CERT; ssl_certificate_key $TLS_KEY;"
fi

mkdir -p "$work/logs" "$work/tmp"
# Started by root, nginx's workers would run as nobody, who may not read a private
# folder (a test's); they run as whoever started the script.
user_line=""
[ "$(id -u)" = 0 ] && user_line="user root;"
cat > "$work/nginx.conf" <<CONF
daemon off;
$user_line
worker_processes 1;
pid $work/nginx.pid;
error_log stderr warn;
events { worker_connections 64; }
http {
  access_log ${ACCESS_LOG:-$work/logs/access.log};
  client_body_temp_path $work/tmp/body;
  proxy_temp_path $work/tmp/proxy;
  fastcgi_temp_path $work/tmp/fastcgi;
  uwsgi_temp_path $work/tmp/uwsgi;
  scgi_temp_path $work/tmp/scgi;
  types { application/json json; application/octet-stream sig; }
  default_type application/octet-stream;
  sendfile on;
  server {
    $listen
    $tls
    root $folder;
    gzip on;
    gzip_types application/json;
    # The one file that changes (and its signature): clients ask again each time,
    # with its ETag. Subfolders may hold further catalogues.
    location ~ \.(json|sig)$ { add_header Cache-Control "no-cache"; }
    # Named by their hash: they never change.
    location ~ "/files/[0-9a-f]{64}$" { add_header Cache-Control "public, max-age=31536000, immutable"; }
    location / { return 404; }
  }
}
CONF

url="$scheme://$host:$port/fonts.json"
key=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["publicKey"])' "$folder/catalogue-link.json" 2>/dev/null || true)
echo "Serving $folder"
echo "  address:    $url"
[ -n "$key" ] && echo "  public key: $key"
if [ -n "${READY_FILE:-}" ]; then
  # nginx listens before it prints nothing; the address is ready once the port answers.
  ( for _ in $(seq 100); do
      if (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then echo "$url" > "$READY_FILE"; exit 0; fi
      sleep 0.05
    done ) &
fi
"$nginx" -p "$work" -c "$work/nginx.conf" -e stderr &
child=$!
trap 'kill $child 2>/dev/null; wait $child 2>/dev/null; rm -rf "$work"' EXIT INT TERM
wait $child
