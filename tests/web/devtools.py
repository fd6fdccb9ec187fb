"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe: commands go in on
the browser's fd 3 and answers and events come out of its fd 4, each message JSON ended by a NUL.
No websocket, no port to race for and nothing to install but the browser itself."""

import base64
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class BrowserError(RuntimeError):
    pass


# The names Debian and other systems give the browser.
BROWSER_NAMES = ("chromium", "chromium-browser", "google-chrome")


def find_browser():
    for name in BROWSER_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """Headless Chromium on the software renderer (SwiftShader behind ANGLE, which gives WebGL 2
    without a GPU). Close it, or use it in a with statement, to end it."""

    def __init__(self, executable=None, extra_arguments=(), log_path=None):
        executable = executable or find_browser()
        if not executable:
            raise BrowserError("no Chromium on PATH (looked for %s)" % ", ".join(BROWSER_NAMES))
        self._profile = tempfile.mkdtemp(prefix="hr-chromium-")
        arguments = [
            executable,
            "--headless=new",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--remote-debugging-pipe",
            "--user-data-dir=" + self._profile,
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--mute-audio",
            "about:blank",
        ]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        arguments[1:1] = list(extra_arguments)
        to_browser, self._commands = os.pipe()
        self._answers, from_browser = os.pipe()
        log = open(log_path or os.devnull, "ab")
        try:
            self._process = subprocess.Popen(
                arguments,
                stdin=subprocess.DEVNULL,
                stdout=log,
                stderr=log,
                pass_fds=(3, 4),
                preexec_fn=_dup_to(to_browser, from_browser),
            )
        except OSError as error:
            raise BrowserError("Chromium did not start: %s" % error) from error
        finally:
            log.close()
            os.close(to_browser)
            os.close(from_browser)
        self.pid = self._process.pid
        self._next_id = 0
        self._lock = threading.Condition()
        self._answered = {}
        self._events = []
        self._closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        try:
            self.version = self.send("Browser.getVersion", timeout=30)
        except BrowserError as error:
            self.close()
            raise BrowserError("Chromium started but did not answer: %s" % error) from error

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self._process.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except BrowserError:
                pass
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        for fd in (self._commands, self._answers):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self._profile, ignore_errors=True)

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._answers, 1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._closed = True
                    self._lock.notify_all()
                return
            pending += chunk
            *messages, pending = pending.split(b"\0")
            with self._lock:
                for raw in messages:
                    message = json.loads(raw)
                    if "id" in message:
                        self._answered[message["id"]] = message
                    else:
                        self._events.append(message)
                self._lock.notify_all()

    def send(self, method, params=None, session=None, timeout=60):
        """Sends one command and returns its result; a protocol error raises BrowserError."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {"id": number, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        try:
            while data:
                data = data[os.write(self._commands, data):]
        except OSError as error:
            raise BrowserError("the browser has gone (%s)" % error) from error
        deadline = time.monotonic() + timeout
        with self._lock:
            while number not in self._answered:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise BrowserError("no answer to %s within %s s" % (method, timeout)
                                       if not self._closed else "the browser has gone")
                self._lock.wait(left)
            answer = self._answered.pop(number)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def events(self, method=None, session=None):
        """The events received so far (of `method`, for `session`), oldest first."""
        with self._lock:
            return [e for e in self._events
                    if (method is None or e["method"] == method)
                    and (session is None or e.get("sessionId") == session)]

    def event_count(self):
        with self._lock:
            return len(self._events)

    def wait_for_event(self, accept, timeout, start=0):
        """The first event from the start-th on, received before or within `timeout`, that
        `accept` takes; or None."""
        deadline = time.monotonic() + timeout
        with self._lock:
            seen = start
            while True:
                for event in self._events[seen:]:
                    if accept(event):
                        return event
                seen = len(self._events)
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    return None
                self._lock.wait(left)

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})
        return Page(self, session["sessionId"])


def _dup_to(to_browser, from_browser):
    # Moved out of the way first, in case either pipe end is itself 3 or 4.
    def place():
        reading = fcntl.fcntl(to_browser, fcntl.F_DUPFD, 10)
        writing = fcntl.fcntl(from_browser, fcntl.F_DUPFD, 10)
        os.dup2(reading, 3)
        os.dup2(writing, 4)
    return place


class Page:
    """One tab, driven as a phone is: touch events at CSS pixels of the viewport."""

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.mark = 0
        for domain in ("Page", "Runtime"):
            self.send(domain + ".enable")

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def emulate(self, width, height, scale=1.0, touch=True):
        """A phone's viewport of width x height CSS pixels at `scale` device pixels to one."""
        portrait = height > width
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch,
            "screenOrientation": {"type": "portraitPrimary" if portrait else "landscapePrimary",
                                  "angle": 0 if portrait else 90},
        })
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def navigate(self, url, timeout=60):
        """Loads `url` and waits for its load event; returns the time it was asked for
        (time.monotonic()), to measure from."""
        started = time.monotonic()
        self.mark = self.browser.event_count()
        self.send("Page.navigate", {"url": url})
        if not self._wait_event(lambda e: e["method"] == "Page.loadEventFired", timeout):
            raise BrowserError("%s did not load within %s s" % (url, timeout))
        return started

    def reload(self, timeout=60):
        self.mark = self.browser.event_count()
        self.send("Page.reload")
        if not self._wait_event(lambda e: e["method"] == "Page.loadEventFired", timeout):
            raise BrowserError("the page did not load again within %s s" % timeout)

    def _wait_event(self, accept, timeout):
        """Waits for an event of this page since the last navigation."""
        return self.browser.wait_for_event(
            lambda e: e.get("sessionId") == self.session and accept(e), timeout, self.mark)

    def console_lines(self):
        """The text of every console message and uncaught error since the last navigation."""
        events = [e for e in self.browser.events()[self.mark:]
                  if e.get("sessionId") == self.session]
        lines = []
        for event in events:
            if event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                      for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append("uncaught: " + details.get("exception", {}).get(
                    "description", details.get("text", "")))
        return lines

    def wait_for_console(self, text, timeout):
        """Waits for a console message containing `text`; returns the time.monotonic() it came
        at, or None."""
        def accept(event):
            if event["method"] != "Runtime.consoleAPICalled":
                return False
            return any(text in str(a.get("value", "")) for a in event["params"]["args"])
        return self._wait_event(accept, timeout) and time.monotonic()

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression (awaited when it is a promise)."""
        result = self.send("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True,
            "timeout": int(timeout * 1000)}, timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError("%s: %s" % (expression, details.get("exception", {}).get(
                "description", details.get("text"))))
        return result["result"].get("value")

    def tap(self, x, y, finger=0):
        """A finger down and up at (x, y) CSS pixels, a tenth of a second apart: a phone's tap,
        long enough for the game to see it held over a frame."""
        point = {"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(0.1)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self, path=None, clip=None):
        """The page as drawn (PNG bytes), of the whole viewport or of `clip` (x, y, width, height
        in CSS pixels); written to `path` when given."""
        params = {"format": "png"}
        if clip:
            x, y, width, height = clip
            params["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        data = base64.b64decode(self.send("Page.captureScreenshot", params)["data"])
        if path:
            with open(path, "wb") as out:
                out.write(data)
        return data
