#!/usr/bin/env python3
"""The browser build played as a phone plays it: headless Chromium, driven through its DevTools
protocol, loads the page served by `scripts/web.sh serve`, taps through a new player's first race
with touch events (the autopilot rides), reads the end panel in a screenshot, reloads and finds
the reward kept; then checks the menu in a portrait viewport and after turning to landscape.
Screenshots of the menu, the race, the end panel and the portrait menu go to --shots.

The page answers two questions for the test (see hrGame in the web build's page): where the
button with a label is, in CSS pixels, while a tap there would press it; and the text of a label
by its object's path. Nothing here knows a pixel of the layout, so any viewport works.

Exits 0 when every check passed, 1 with the reason otherwise: a browser that cannot start is a
failure, never a skip."""

import argparse
import contextlib
import json
import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The log line of the first frame that drew the main menu's scene.
MENU_SHOWN = "scene 'menu' on screen"
GOLD = "Menu/MainMenu/Purse/Gold"
PAUSE = "II"  # the race's pause button
# A phone held sideways for the race, and upright; the upright one at a high pixel ratio, which
# the page bounds.
LANDSCAPE = (844, 390, 1.0)
PORTRAIT = (390, 844, 3.0)


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, server, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if server.poll() is not None:
            raise Failure("the server ended at once (exit %s)" % server.returncode)
        with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port), 1):
            return
        time.sleep(0.1)
    raise Failure("nothing listens on port %d after %d s" % (port, timeout))


@contextlib.contextmanager
def serving(command, port, log):
    """The server command (with {port} filled in) running until the block ends."""
    with open(log, "ab") as out:
        server = subprocess.Popen([part.format(port=port) for part in command], cwd=ROOT,
                                  stdout=out, stderr=out, start_new_session=True)
    try:
        wait_for_port(port, server)
        yield
    finally:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(server.pid, 15)
        server.wait()


class Player:
    """The page in one tab, with the questions it answers and the taps a finger makes."""

    def __init__(self, page, url, shots):
        self.page = page
        self.url = url
        self.shots = shots
        self.passed = []  # the buttons of screens that came between, tapped on the way

    def open(self, reload=False, timeout=120):
        """Loads the page (again) and waits for the menu's first frame; the seconds it took."""
        started = time.monotonic()
        if reload:
            self.page.reload()
        else:
            self.page.navigate(self.url)
        deadline = started + timeout
        while True:
            shown = self.page.wait_for_console(MENU_SHOWN, 1)
            if shown:
                return shown - started
            # The page tells on its body when the game cannot start or has stopped.
            state = self.page.evaluate("document.body.dataset.state || ''")
            if state in ("failed", "unsupported", "ended") or time.monotonic() > deadline:
                raise Failure("no menu %s; the page shows: %r; its console said:\n  %s" % (
                    "(the page's state: %s)" % state if state in ("failed", "unsupported", "ended")
                    else "within %d s of loading" % timeout,
                    self.page.evaluate("document.body.innerText")[:300],
                    "\n  ".join(self.page.console_lines()[-30:])))

    def button(self, label):
        return self.page.evaluate("hrGame.button(%s)" % json.dumps(label))

    def text(self, path):
        return self.page.evaluate("hrGame.text(%s)" % json.dumps(path))

    def await_button(self, label, timeout=60, meanwhile=()):
        """The box of the button once a tap would press it; tapping any of `meanwhile` (labels of
        screens that may come between, such as an ad's CLOSE) whenever one shows."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            box = self.button(label)
            if box:
                return box
            for other in meanwhile:
                between = self.button(other)
                if between:
                    self.tap_box(between)
                    self.passed.append(other)
            time.sleep(0.25)
        self.page.screenshot(os.path.join(self.shots, "missing-%s.png" % slug(label)))
        raise Failure("no %s button within %d s" % (label, timeout))

    def tap_box(self, box):
        self.page.tap(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)

    def tap(self, label, timeout=60, meanwhile=()):
        self.tap_box(self.await_button(label, timeout, meanwhile))

    def shot(self, name):
        """A screenshot of the whole viewport at the device's pixels, kept to be looked at."""
        self.page.screenshot(os.path.join(self.shots, name))

    def drawn_in_place(self, box, match):
        """Whether a screenshot shows the button of `box` drawn there, in a colour `match`
        takes: most of the box, and little of a band around it (a picture drawn shifted or
        scaled against the game's layout fills the band on one side)."""
        band = max(4.0, 0.25 * min(box["width"], box["height"]))
        clip = (box["x"] - band, box["y"] - band, box["width"] + 2 * band,
                box["height"] + 2 * band)
        picture = png.decode(self.page.screenshot(clip=clip))
        scale = picture.width / clip[2]  # the device's pixels to a CSS pixel
        inset = 2  # CSS pixels of the edge's smoothing
        inner = tuple(int(scale * v) for v in (band + inset, band + inset,
                                               band + box["width"] - inset,
                                               band + box["height"] - inset))
        inner_area = (inner[2] - inner[0]) * (inner[3] - inner[1])
        all_area = picture.width * picture.height
        inside = picture.share(match, inner)
        # The band takes in the inset pixels too: a little colour there is the edge itself.
        around = (picture.share(match) * all_area - inside * inner_area) / (all_area - inner_area)
        return inside > 0.6 and around < 0.25, "%.0f %% of the box and %.0f %% of the band " \
            "around it" % (100 * inside, 100 * around)

    def gold(self):
        text = self.text(GOLD)
        check(text is not None and text.strip().isdigit(), "the menu's gold reads %r" % text)
        return int(text)


def slug(label):
    return "".join(c if c.isalnum() else "-" for c in label.lower()).strip("-")


def canvas_fills_viewport(page):
    fit = page.evaluate("""(() => {
        const c = document.querySelector('canvas').getBoundingClientRect();
        return [c.left, c.top, c.width, c.height, innerWidth, innerHeight];
    })()""")
    left, top, width, height, view_width, view_height = fit
    return abs(left) < 1 and abs(top) < 1 and abs(width - view_width) < 1 and \
        abs(height - view_height) < 1, fit


def first_race(player):
    """A new player's first race, from the tutorial to the end panel, and the reward kept."""
    page = player.page
    page.emulate(*LANDSCAPE)
    player.open()
    player.shot("menu.png")
    player.tap("LET'S RIDE")
    gold_before = player.gold()
    player.tap("PLAY")
    player.tap("RACE")
    player.tap("START")
    # The race's pause button takes a tap once no ad covers the race; an ad may come first
    # (the game's own take a moment to load, and one not ready in time is left out).
    player.await_button(PAUSE, timeout=90, meanwhile=("CLOSE",))
    time.sleep(4)  # past the countdown (at the test's pace), the field under way
    player.shot("race.png")
    # The end: an ad, and perhaps the rate prompt, come before the panel.
    box = player.await_button("CONTINUE", timeout=300, meanwhile=("CLOSE", "LATER"))
    time.sleep(0.5)  # the panel's entrance settles
    box = player.button("CONTINUE") or box
    player.shot("end-panel.png")
    drawn, measured = player.drawn_in_place(box, png.button_green)
    check(drawn, "the end panel's CONTINUE is not drawn green where the game says it is, %s: "
          "%s" % (box, measured))
    player.tap_box(box)
    player.await_button("PLAY", timeout=60, meanwhile=("CLOSE", "LATER"))
    gold_won = player.gold()
    player.open(reload=True)
    gold_kept = player.gold()
    check(gold_kept > gold_before, "the reload found %d gold, as many as before the race "
          "(%d after it)" % (gold_kept, gold_won))
    print("first race: gold %d before, %d after, %d after a reload; tapped on the way: %s" %
          (gold_before, gold_won, gold_kept, ", ".join(player.passed) or "nothing"))


def turned_phone(player):
    """The menu upright at a high pixel ratio, then turned sideways: the canvas fills the window
    each time and PLAY shows where the game says it is, inside the window, and takes a tap."""
    page = player.page
    page.emulate(*PORTRAIT)
    player.open(reload=True)
    if player.button("LET'S RIDE"):  # a player whose first race was not kept
        player.tap("LET'S RIDE")
    for orientation, viewport, name in (("portrait", PORTRAIT, "portrait-menu.png"),
                                        ("landscape", LANDSCAPE, "landscape-menu.png")):
        if orientation == "landscape":
            page.emulate(*viewport)
            time.sleep(1)
        fills, fit = canvas_fills_viewport(page)
        check(fills, "in %s the canvas does not fill the window: %s" % (orientation, fit))
        box = player.await_button("PLAY")
        width, height, _ = viewport
        check(box["x"] >= 0 and box["y"] >= 0 and box["x"] + box["width"] <= width and
              box["y"] + box["height"] <= height,
              "in %s PLAY lies outside the %dx%d window: %s" % (orientation, width, height, box))
        player.shot(name)
        drawn, measured = player.drawn_in_place(box, png.button_green)
        check(drawn, "in %s PLAY is not drawn green where the game says it is, %s: %s" %
              (orientation, box, measured))
    player.tap("PLAY")
    player.await_button("START")
    print("turned phone: the menu fits upright and sideways")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--serve", default="scripts/web.sh serve {port}",
                        help="the command that serves the page on {port} (default: %(default)s)")
    # The race at four times its pace: a real one would keep CI two minutes longer.
    parser.add_argument("--query", default="?autopilot&ads=house&fast-forward=4",
                        help="appended to the page's address (default: %(default)s)")
    parser.add_argument("--shots", default=os.path.join(ROOT, "build", "web-test"),
                        help="where the screenshots go (default: %(default)s)")
    arguments = parser.parse_args()
    os.makedirs(arguments.shots, exist_ok=True)
    port = free_port()
    url = "http://127.0.0.1:%d/%s" % (port, arguments.query)
    try:
        with serving(arguments.serve.split(), port, os.path.join(arguments.shots, "server.log")), \
                devtools.Browser(log_path=os.path.join(arguments.shots, "chromium.log")) as browser:
            print("browser test: %s against %s" % (browser.version.get("product"), url))
            player = Player(browser.open_page(), url, arguments.shots)
            first_race(player)
            turned_phone(player)
    except devtools.BrowserError as error:
        print("browser test FAILED: the browser could not be driven: %s (its log: %s)" %
              (error, os.path.join(arguments.shots, "chromium.log")), file=sys.stderr)
        return 1
    except Failure as failure:
        print("browser test FAILED: %s\n(screenshots in %s)" % (failure, arguments.shots),
              file=sys.stderr)
        return 1
    print("browser test passed; screenshots in %s" % arguments.shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
