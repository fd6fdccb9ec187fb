#!/usr/bin/env bash
# The browser build's figures beside the desktop build's (bench/web/figures.py): downloaded
# bytes, time to the menu's first frame, CPU per race frame, memory during a race. Builds both
# first: the web preset through scripts/web.sh, the release program for the desktop's side.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh build
source scripts/packages.sh
# shellcheck disable=SC2034 # ensure_packages reads it by name
HR_FIGURES_PACKAGES=(chromium python3 xvfb xauth)
ensure_packages HR_FIGURES_PACKAGES
cmake --build --preset release -j "${HR_WEB_JOBS:-4}" --target horse-racing
python3 bench/web/figures.py "$@"
