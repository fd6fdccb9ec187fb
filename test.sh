#!/usr/bin/env bash
# Builds the debug configuration (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test through CTest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages

if [ ! -f build/debug/CMakeCache.txt ]; then
    cmake --preset debug
fi
cmake --build --preset debug
ctest --preset debug "$@"
