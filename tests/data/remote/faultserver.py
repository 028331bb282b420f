#!/usr/bin/python3
"""A small HTTP server on loopback for the faults nginx does not make.

Prints its port on the first line, then serves until stdin closes or 60 s pass.
Every body is the test pattern: bytes 0..255 repeated, SIZE bytes long.

  /ok                 the body, whole, or from a "Range: bytes=N-" on (206)
  /reset              half the body, then the connection reset
  /stall              half the body, then nothing (until the client gives up)
  /short              a Content-Length larger than the body, then the connection closed
  /wrong              a body of the right length whose bytes differ
  /endless            bytes without end, chunked, until the client stops
  /redirect-http      302 to plain HTTP on another computer
  /redirect-host      302 to HTTPS on another host
  /status/<code>      that status, with a small body
  /requests           the requests so far, one a line: path, then the Range asked for
"""

import http.server
import socket
import socketserver
import struct
import sys
import threading
import time

SIZE = 65536
BODY = bytes(range(256)) * (SIZE // 256)
REQUESTS = []
# How long a stalled or endless answer goes on at most.
LIMIT_SECONDS = 20


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def head(self, code, length=None, extra=()):
        self.send_response(code)
        if length is not None:
            self.send_header("Content-Length", str(length))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()

    def do_GET(self):
        path = self.path
        if path == "/requests":
            body = "".join(REQUESTS).encode()
            self.head(200, len(body))
            self.wfile.write(body)
            return
        REQUESTS.append(f"{path} {self.headers.get('Range', '')}\n")
        if path == "/ok":
            start = self.headers.get("Range", "")
            if start.startswith("bytes=") and start.endswith("-"):
                start = int(start[6:-1])
                self.head(206, SIZE - start, [("Content-Range", f"bytes {start}-{SIZE - 1}/{SIZE}")])
                self.wfile.write(BODY[start:])
            else:
                self.head(200, SIZE)
                self.wfile.write(BODY)
        elif path == "/reset":
            self.head(200, SIZE)
            self.wfile.write(BODY[: SIZE // 2])
            self.wfile.flush()
            # A reset drops what the client has not read yet: let it read the half.
            time.sleep(0.5)
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
            self.close_connection = True
        elif path == "/stall":
            self.head(200, SIZE)
            self.wfile.write(BODY[: SIZE // 2])
            self.wfile.flush()
            time.sleep(LIMIT_SECONDS)
            self.close_connection = True
        elif path == "/short":
            self.head(200, SIZE + 100)
            self.wfile.write(BODY)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/wrong":
            self.head(200, SIZE)
            self.wfile.write(bytes(SIZE))
        elif path == "/endless":
            self.head(200, extra=[("Transfer-Encoding", "chunked")])
            end = time.monotonic() + LIMIT_SECONDS
            try:
                while time.monotonic() < end:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(BODY), BODY))
                    # Paced like a network: over loopback at full speed, Qt's HTTP
                    # thread reads on and on without handing anything over (a stall).
                    time.sleep(0.01)
            except OSError:
                pass
            self.close_connection = True
        elif path == "/redirect-http":
            self.head(302, 0, [("Location", "http://example.invalid/ok")])
        elif path == "/redirect-host":
            self.head(302, 0, [("Location", "https://example.invalid/ok")])
        elif path.startswith("/status/"):
            body = b"status"
            self.head(int(path.rsplit("/", 1)[1]), len(body))
            self.wfile.write(body)
        else:
            self.head(404, 0)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # Ends with the test: when its stdin closes, or after a bounded time.
    reader = threading.Thread(target=sys.stdin.read, daemon=True)
    reader.start()
    reader.join(60)
    server.shutdown()


if __name__ == "__main__":
    main()
