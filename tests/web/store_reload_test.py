#!/usr/bin/env python3
"""Progress kept in a real browser: serves the store page (StorePage.cpp) on the loopback
address, visits it in headless Chromium step by step with one profile, and closes and starts
the browser again between runs, so that what a step finds was read back from the browser's own
storage on disk. Each step reports its failures to this server; any failure, a step that never
reports, or a browser that cannot start fails the test.

    store_reload_test.py BUILD_FOLDER_OF_THE_PAGE [CHROMIUM]
"""

import http.server
import json
import queue
import shutil
import subprocess
import sys
import tempfile
import threading

# Each run of the browser: the first step it visits and the steps that then report.
RUNS = [
    ("step=1", [1, 2]),  # a first visit, then a reload
    # The browser closed and opened again; a damaged file; the site's IndexedDB deleted, its
    # localStorage kept (in the same run: a browser killed may lose the latest localStorage
    # writes, which it keeps for a few seconds before writing them).
    ("step=3", [3, 4, 5, 6]),
]
STEP_SECONDS = 60


def serve(folder, reports):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            reports.put(json.loads(body))
            self.send_response(204)
            self.end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_browser(chromium, profile, url, steps, reports):
    browser = subprocess.Popen(
        [chromium, "--headless=new", "--no-sandbox", "--no-first-run",
         "--no-default-browser-check", "--user-data-dir=" + profile, url],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    failures = []
    try:
        for step in steps:
            try:
                report = reports.get(timeout=STEP_SECONDS)
            except queue.Empty:
                if browser.poll() is not None:
                    return failures + [f"the browser ended ({browser.returncode}) before step "
                                       f"{step}: {browser.stderr.read()[-2000:]}"]
                return failures + [f"step {step} did not report within {STEP_SECONDS} s"]
            if report["step"] != step:
                return failures + [f"step {step} expected, step {report['step']} reported: "
                                   f"{report['failures']}"]
            print(f"step {step}: {report['failures'] or 'ok'}")
            if report["failures"]:
                failures.append(f"step {step}: {report['failures']}")
    finally:
        # A closed browser writes its storage to the profile on disk first.
        browser.terminate()
        try:
            browser.wait(timeout=30)
        except subprocess.TimeoutExpired:
            browser.kill()
    return failures


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    chromium = sys.argv[2] if len(sys.argv) > 2 else shutil.which("chromium")
    if not chromium:
        sys.exit("no chromium to run the page in (apt-get install chromium)")
    reports = queue.Queue()
    server = serve(sys.argv[1], reports)
    base = f"http://127.0.0.1:{server.server_address[1]}/store-page.html?"
    failures = []
    with tempfile.TemporaryDirectory() as profile:
        for query, steps in RUNS:
            failures += run_browser(chromium, profile, base + query, steps, reports)
    server.shutdown()
    if failures:
        sys.exit("FAILED:\n  " + "\n  ".join(failures))
    print("progress kept across reloads, a restart of the browser, a damaged file and a "
          "cleared storage")


if __name__ == "__main__":
    main()
