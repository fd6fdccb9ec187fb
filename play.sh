#!/usr/bin/env bash
# Builds the game (optimised, release settings) and starts it at its menu. Arguments go to the
# game, for example: ./play.sh --data-dir /tmp/progress, or ./play.sh --scene game for a race.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages

if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release
fi
cmake --build --preset release

arguments=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display available: the game runs headless (stop it with Ctrl+C; progress is saved)."
    arguments=(--headless "${arguments[@]}")
fi
exec build/release/horse-racing "${arguments[@]}"
