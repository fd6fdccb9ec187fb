#!/usr/bin/env bash
# What a start costs, for this build beside an older one, in one run: the shared libraries the
# program loads, and the processor time (user + system, whole process) of `--version` and of a
# headless start of one frame, the two programs started in turn by farm-bench. Quote the medians.
# Usage: bench/start-figures.sh OLD_PROGRAM [NEW_PROGRAM, default build/release/horse-racing]
#   e.g. git worktree add /tmp/old d9404aa && (cd /tmp/old && cmake --preset release &&
#        cmake --build --preset release --target horse-racing)
#        bench/start-figures.sh /tmp/old/build/release/horse-racing
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/start-figures.sh OLD_PROGRAM [NEW_PROGRAM]" >&2; exit 2; }
old="$(realpath "$1")"
new="$(realpath "${2:-build/release/horse-racing}")"
for program in "$old" "$new"; do
    [ -x "$program" ] || { echo "start-figures.sh: no program at $program" >&2; exit 2; }
done
command -v farm-bench >/dev/null || { echo "start-figures.sh: needs farm-bench" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
runs=20

echo "shared libraries loaded: new $(ldd "$new" | wc -l), old $(ldd "$old" | wc -l)"
# A = new, B = old; the cpu lines and the A/B ratio are the figures.
figures() {
    grep -E '^(A|B) cpu s|^A/B cpu|exit [1-9]' || true
}
echo "--version (cpu s: min median max)"
farm-bench -n "$runs" --vs "$old --version" -- "$new" --version 2>&1 | figures
echo "headless start of one frame (cpu s: min median max)"
# Each program keeps its progress in a folder of its own; the warm-up run creates it.
farm-bench -n "$runs" --vs "$old --headless --frames 1 --data-dir $work/old" -- \
    "$new" --headless --frames 1 --data-dir "$work/new" 2>&1 | figures
