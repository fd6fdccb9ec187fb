#!/usr/bin/env bash
# Measures how much processor time the game takes while its window is hidden, from the process's
# own CPU time in /proc: the game races (the autopilot rides) in a 960x540 window on a virtual
# display of its own, then its window is unmapped (as a minimised window is) for 5 s and mapped
# again, which finds the race paused on its pause panel; Escape resumes it, and SIGTERM ends the
# game (a normal quit). Prints the share of one core used in each phase; a hidden window must
# stay under 5 %.
# Usage: scripts/hidden-cpu.sh [PROGRAM, default build/release/horse-racing]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/horse-racing}"
[ -x "$program" ] || { echo "hidden-cpu.sh: no program at $program" >&2; exit 2; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "hidden-cpu.sh: needs $tool" >&2; exit 2; }
done

source scripts/virtual-display.sh

"$program" --data-dir "$work/data" --size 960x540 --scene game --autopilot --seed 3 \
    --log-level info >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
    window="$(xdotool search --name horse-racing 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "hidden-cpu.sh: the game's window did not open" >&2; exit 1; }

ticks_per_second="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# The share of one core the game used over the next $1 seconds, in percent.
measure() {
    local before after
    before="$(cpu_ticks)"
    sleep "$1"
    after="$(cpu_ticks)"
    awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$1" \
        'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

sleep 8  # the race scene loads and the countdown runs
racing="$(measure 5)"
xdotool windowunmap --sync "$window"
sleep 1
hidden="$(measure 5)"
xdotool windowmap --sync "$window"
sleep 1
paused="$(measure 5)"
xdotool windowfocus --sync "$window" key Escape
sleep 1
resumed="$(measure 5)"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""

echo "racing:                ${racing} % of one core"
echo "hidden (5 s):          ${hidden} % of one core"
echo "shown, paused (5 s):   ${paused} % of one core"
echo "resumed (5 s):         ${resumed} % of one core"
grep -q "the window went to the background" "$work/game.log" &&
    echo "the race paused and the progress was saved when hidden"
[ "$status" -eq 0 ] || { echo "hidden-cpu.sh: the game ended with status $status" >&2; exit 1; }
awk -v h="$hidden" 'BEGIN { exit !(h < 5) }' ||
    { echo "hidden-cpu.sh: hidden, the game used ${hidden} % of one core (5 % at most)" >&2; exit 1; }
