#!/usr/bin/env python3
"""Serves the stand-ins of the service hosts from ROOT on a free loopback port.

usage: serve.py ROOT PORT_FILE

Writes the port it listens on to PORT_FILE once it takes connections, and logs each request to
standard error. Ends on SIGTERM (or Ctrl-C when started from a terminal; scripts/run starts it with
SIGINT ignored, so that it serves for as long as the program runs and ends it by its id).
"""
import functools
import http.server
import os
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".do": "text/html; charset=utf-8",
        ".m3u8": "application/vnd.apple.mpegurl",
        ".ts": "video/mp2t",
        ".png": "image/png",
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    root, port_file = sys.argv[1], sys.argv[2]
    if not os.path.isdir(root):
        sys.exit(f"serve.py: {root} is not a folder")
    handler = functools.partial(Handler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    tmp = port_file + ".partial"
    with open(tmp, "w") as f:
        f.write(f"{server.server_address[1]}\n")
    os.replace(tmp, port_file)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
