#!/usr/bin/env python3
"""The browser build's figures, beside the desktop build's, in one run (scripts/web-figures.sh):
the bytes the page downloads, the time from navigation to the menu's first drawn frame in
headless Chromium, the CPU time of a race frame in the browser and on the desktop, and the
WebAssembly memory in use during a race. Prints a table, with the goals the browser build is
held to."""

import argparse
import gzip
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test  # noqa: E402
import devtools  # noqa: E402

GOAL_MENU_SECONDS = 3.0
GOAL_GZIP_BYTES = 15 * 1000 * 1000
RACE_SECONDS = 8  # measured, after the race has got going
DESKTOP_FRAMES = (300, 900)  # two runs: their difference leaves the start-up out


def megabytes(count):
    return "%.2f MB" % (count / 1e6)


def download_sizes(folder):
    """(name, bytes, gzip bytes) of each file the page downloads, at gzip's default level as a
    server compresses on the fly."""
    sizes = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path) or not name.endswith((".wasm", ".js", ".data", ".html")):
            continue
        with open(path, "rb") as f:
            data = f.read()
        sizes.append((name, len(data), len(gzip.compress(data, 6))))
    return sizes


def menu_seconds(page, url):
    """Navigation start to the console line of the menu's first frame, by the page's clock."""
    page.navigate(url)
    page.wait_for_console(browser_test.MENU_SHOWN, 120)
    line = page.browser.wait_for_event(
        lambda e: e.get("sessionId") == page.session and
        e["method"] == "Runtime.consoleAPICalled" and
        any(browser_test.MENU_SHOWN in str(a.get("value", "")) for a in e["params"]["args"]),
        5, page.mark)
    origin = page.evaluate("performance.timeOrigin")
    return (line["params"]["timestamp"] - origin) / 1000.0


def process_tree_cpu(pid):
    """CPU seconds (user and system) of a process and all its descendants, from /proc."""
    ticks = os.sysconf("SC_CLK_TCK")
    children = {}
    cpu = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
        cpu[int(entry)] = (int(fields[11]) + int(fields[12])) / ticks
    total, waiting = 0.0, [pid]
    while waiting:
        p = waiting.pop()
        total += cpu.get(p, 0.0)
        waiting += children.get(p, [])
    return total


def page_main_thread_seconds(page):
    """The time the page's main thread has spent on tasks: the game's frames, in WebAssembly,
    and the GL calls they make (the drawing itself runs elsewhere)."""
    metrics = page.send("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def browser_race(player, browser_pid):
    """CPU per frame (the whole browser: page, compositor and software GPU), frames a second,
    and memory, over RACE_SECONDS of the autopilot's race."""
    page = player.page
    player.tap("PLAY")
    player.tap("RACE")
    player.tap("START")
    player.await_button(browser_test.PAUSE, timeout=90, meanwhile=("CLOSE",))
    time.sleep(8)  # past the countdown
    page.evaluate("""window.figureFrames = 0;
        (function count() { window.figureFrames++; requestAnimationFrame(count); })();""")
    page.send("Performance.enable")
    main_before = page_main_thread_seconds(page)
    cpu_before = process_tree_cpu(browser_pid)
    started = time.monotonic()
    time.sleep(RACE_SECONDS)
    frames = page.evaluate("window.figureFrames")
    cpu = process_tree_cpu(browser_pid) - cpu_before
    main = page_main_thread_seconds(page) - main_before
    elapsed = time.monotonic() - started
    memory = page.evaluate("""(() => {
        const memory = typeof wasmMemory !== 'undefined' ? wasmMemory
            : (typeof Module !== 'undefined' && Module.wasmMemory) || null;
        const heap = memory ? memory.buffer.byteLength
            : (typeof HEAP8 !== 'undefined' ? HEAP8.length : null);
        return [heap, performance.memory ? performance.memory.usedJSHeapSize : null];
    })()""")
    return {"cpu_ms": 1000.0 * cpu / max(frames, 1), "fps": frames / elapsed,
            "main_ms": 1000.0 * main / max(frames, 1),
            "wasm": memory[0], "js_heap": memory[1]}


def desktop_cpu_per_frame(program, size):
    """CPU per race frame of the desktop program under Xvfb (Mesa's software renderer), by the
    difference of two runs of different lengths, so that start-up and loading drop out."""
    with tempfile.TemporaryDirectory(prefix="hr-figures-") as data:
        subprocess.run([program, "race", "--horse", "0", "--type", "race", "--data-dir", data],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        spent = []
        for frames in DESKTOP_FRAMES:
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", program, "--scene", "game",
                       "--autopilot", "--ads", "none", "--data-dir", data, "--size", size,
                       "--frames", str(frames), "--seed", "3"]
            started = os.times()
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=dict(os.environ, LP_NUM_THREADS="4"))
            ended = os.times()
            spent.append(ended.children_user - started.children_user +
                         ended.children_system - started.children_system)
    return 1000.0 * (spent[1] - spent[0]) / (DESKTOP_FRAMES[1] - DESKTOP_FRAMES[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "release", "horse-racing"))
    parser.add_argument("--serve", default="scripts/web.sh serve {port}")
    arguments = parser.parse_args()
    width, height, _ = browser_test.LANDSCAPE
    size = "%dx%d" % (width, height)

    sizes = download_sizes(arguments.web)
    print("Downloads of the page (%s):" % arguments.web)
    for name, raw, packed in sizes:
        print("  %-24s %12s %14s gzip" % (name, megabytes(raw), megabytes(packed)))
    raw_total = sum(s[1] for s in sizes)
    gzip_total = sum(s[2] for s in sizes)
    print("  %-24s %12s %14s gzip   (goal: at most %s with gzip: %s)" % (
        "all", megabytes(raw_total), megabytes(gzip_total), megabytes(GOAL_GZIP_BYTES),
        "met" if gzip_total <= GOAL_GZIP_BYTES else "NOT MET"))

    port = browser_test.free_port()
    url = "http://127.0.0.1:%d/?autopilot&ads=house" % port
    log = os.path.join(ROOT, "build", "web-figures.log")
    with browser_test.serving(arguments.serve.split(), port, log):
        with devtools.Browser(log_path=log) as browser:
            page = browser.open_page()
            page.emulate(width, height)
            cold = menu_seconds(page, url)
            warm = menu_seconds(page, url)
            print("Navigation to the menu's first frame: %.2f s with nothing cached, %.2f s "
                  "loaded again (goal: within %.1f s: %s)" % (
                      cold, warm, GOAL_MENU_SECONDS,
                      "met" if cold <= GOAL_MENU_SECONDS else "NOT MET"))
            player = browser_test.Player(page, url, tempfile.gettempdir())
            if player.button("LET'S RIDE"):
                player.tap("LET'S RIDE")
            race = browser_race(player, browser.pid)
    desktop = desktop_cpu_per_frame(arguments.desktop, size)
    print("CPU per race frame at %s: browser %.1f ms in all of Chromium (the page's main thread "
          "%.1f ms; %.0f frames a second), desktop %.1f ms (the program with Mesa's software "
          "renderer, as fast as it goes)" % (
              size, race["cpu_ms"], race["main_ms"], race["fps"], desktop))
    print("Memory during a race: WebAssembly linear memory %s, JavaScript heap %s" % (
        megabytes(race["wasm"]) if race["wasm"] else "unknown",
        megabytes(race["js_heap"]) if race["js_heap"] else "unknown"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
