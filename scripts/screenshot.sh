#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the main menu at 1280x720 over the stable yard
# (or, with "before-race", the screen where the player picks a horse and the race type), for a
# player who has closed the tutorial. Uses the display if there is one, else a virtual one (Xvfb).
# Usage: scripts/screenshot.sh [menu|before-race, default menu] [output file]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

screen="${1:-menu}"
out="${2:-docs/screenshot.png}"
case "$screen" in
    menu | before-race) ;;
    *) echo "screenshot.sh: the screen is menu or before-race, not '$screen'" >&2; exit 2 ;;
esac
if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release
fi
cmake --build --preset release

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# Enter closes the tutorial; on the main menu it presses PLAY. The camera's glide to the first
# horse takes a second.
{
    echo "1 keydown Enter"
    echo "1.05 keyup Enter"
    if [ "$screen" = before-race ]; then
        echo "2 keydown Enter"
        echo "2.05 keyup Enter"
    fi
    echo "5 keydown F12"
    echo "5.05 keyup F12"
} >"$data/shot.script"
run=(build/release/horse-racing --seed 4 --size 1280x720 --data-dir "$data"
     --script "$data/shot.script" --log-level warning)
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
