#!/usr/bin/env bash
# Builds the debug configuration (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test through CTest, then builds the browser build and plays it in headless Chromium
# (scripts/web.sh test). Arguments go to CTest, and a run given any leaves the browser out.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages

if [ ! -f build/debug/CMakeCache.txt ]; then
    cmake --preset debug
fi
cmake --build --preset debug
ctest --preset debug "$@"
if [ "$#" -eq 0 ]; then
    scripts/web.sh test
else
    echo "test.sh: the browser test is left out of a run given arguments; ./test.sh alone runs it"
fi
