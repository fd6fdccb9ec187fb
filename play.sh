#!/usr/bin/env bash
# Builds the game (optimised, release settings) and starts it. Arguments go to the game, for
# example: ./play.sh --data-dir /tmp/progress
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages

if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release
fi
cmake --build --preset release

arguments=("$@")
# Until the menus exist the game starts straight in a race (the first scene keeps the progress).
if [[ " ${arguments[*]} " != *" --scene "* ]]; then
    arguments=(--scene game "${arguments[@]}")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display available: the game runs headless (stop it with Ctrl+C; progress is saved)."
    arguments=(--headless "${arguments[@]}")
fi
exec build/release/horse-racing "${arguments[@]}"
