#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the race screen at 1280x720 a moment after the
# start, the autopilot riding. Uses the display if there is one, else a virtual one (Xvfb).
# Usage: scripts/screenshot.sh [seconds after the scene starts, default 4.6] [output file]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

at="${1:-4.6}"
out="${2:-docs/screenshot.png}"
if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release
fi
cmake --build --preset release

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A race from the command line leaves "race" (against the seven others) as the stored race type.
build/release/horse-racing race --horse 2 --type race --seed 1 --data-dir "$data" >/dev/null
printf '%s keydown F12\n%s keyup F12\n' "$at" "$at" >"$data/shot.script"
run=(build/release/horse-racing --scene game --autopilot --seed 4 --size 1280x720
     --data-dir "$data" --script "$data/shot.script" --log-level warning)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
# A process group of its own, so that ending it also ends the virtual display's wrapper.
setsid "${run[@]}" 2>/dev/null &
game=$!
shot="$data/screenshots/horse-racing-001.png"
for _ in $(seq 1 600); do
    [ -f "$shot" ] && break
    sleep 0.1
done
sleep 0.5
kill -- "-$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
if [ ! -f "$shot" ]; then
    echo "screenshot.sh: the game wrote no screenshot" >&2
    exit 1
fi
cp "$shot" "$out"
echo "wrote $out"
