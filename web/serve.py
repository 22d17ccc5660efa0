#!/usr/bin/env python3
"""Serves the web build's static site folder on 127.0.0.1 and prints its address.

usage: serve.py SITE_DIR [PORT]   (PORT 0 or taken: any free port)
"""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile .wasm while it downloads only when it comes with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".script": "text/plain; charset=utf-8"}

    def end_headers(self):
        # A rebuilt game shows at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) < 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    try:
        port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    except ValueError:
        sys.exit("serve.py: the port must be a number")
    if not 0 <= port <= 65535:
        sys.exit("serve.py: the port must be 0 to 65535")
    handler = functools.partial(SiteHandler, directory=sys.argv[1])
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(f"dessert-factory: serving {sys.argv[1]} at http://127.0.0.1:{server.server_address[1]}/"
          " (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
