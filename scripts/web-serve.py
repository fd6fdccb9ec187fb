#!/usr/bin/env python3
"""Serves the browser build's page folder on the loopback address: `web-serve.py FOLDER [PORT]`.

The page needs no cross-origin isolation (the build has no threads), only the right types: a
.wasm must come as application/wasm for the browser to compile it while it downloads. Nothing is
cached, so a rebuilt page is what a reload gets.
"""
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: web-serve.py FOLDER [PORT]")
    folder = sys.argv[1]
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
        if not 0 < port < 65536:
            raise ValueError
    except ValueError:
        sys.exit(f"web-serve.py: the port must be a number from 1 to 65535, not '{sys.argv[2]}'")
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {folder} at http://127.0.0.1:{port}/ (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
