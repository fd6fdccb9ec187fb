#!/usr/bin/env bash
# Measures the processor time (all threads, from /proc) of the game left alone on its main menu at
# each frame rate of the settings panel, in a window (SIZE, 1280x720 unless given) on a virtual
# display of its own.
# Each run starts from a fresh data folder whose stored frame rate is set beforehand; the runs
# alternate between the rates, so that a machine busy with something else weighs on both alike.
# Prints the cores used at each rate and their ratio; 30 frames a second must at most halve it,
# which needs the menu to reach 60 at the other setting.
# Usage: scripts/menu-frame-rate-cpu.sh [PROGRAM, default build/release/horse-racing] [ROUNDS, 2]
#        [SIZE, default 1280x720]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/horse-racing}"
rounds="${2:-2}"
size="${3:-1280x720}"
[ -x "$program" ] || { echo "menu-frame-rate-cpu.sh: no program at $program" >&2; exit 2; }
for tool in Xvfb sqlite3; do
    command -v "$tool" >/dev/null || { echo "menu-frame-rate-cpu.sh: needs $tool" >&2; exit 2; }
done

source scripts/virtual-display.sh

# Enter closes the tutorial, which leaves the menu idle.
printf '1 keydown Enter\n1.05 keyup Enter\n' >"$work/menu.script"

ticks_per_second="$(getconf CLK_TCK)"
# /proc/PID/stat's user and system times cover every thread of the process.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }

# Cores used by the idle menu over 10 s with the frame rate at $1 (the stored choice $2).
menu_cores() {
    local data="$work/data-$1-$RANDOM"
    "$program" --headless --frames 2 --data-dir "$data" --log-level error >/dev/null 2>&1
    sqlite3 "$data/settings.sqlite3" \
        "INSERT OR REPLACE INTO settings(key, value) VALUES('settingsFrameRate', $2);"
    "$program" --data-dir "$data" --size "$size" --seed 3 --script "$work/menu.script" \
        --log-level warning >"$work/game-$1.log" 2>&1 &
    game_pid=$!
    sleep 6  # the menu loads and the tutorial closes
    local before after
    before="$(cpu_ticks)"
    sleep 10
    after="$(cpu_ticks)"
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=""
    awk -v t="$((after - before))" -v hz="$ticks_per_second" 'BEGIN { printf "%.2f", t / hz / 10 }'
}

sum60=0
sum30=0
for round in $(seq "$rounds"); do
    at60="$(menu_cores 60 0)"
    at30="$(menu_cores 30 1)"
    echo "round $round: 60 fps ${at60} cores, 30 fps ${at30} cores"
    sum60="$(awk -v a="$sum60" -v b="$at60" 'BEGIN { print a + b }')"
    sum30="$(awk -v a="$sum30" -v b="$at30" 'BEGIN { print a + b }')"
done
awk -v a="$sum60" -v b="$sum30" -v n="$rounds" 'BEGIN {
    printf "idle main menu: 60 fps %.2f cores, 30 fps %.2f cores (30 uses %.0f %% of 60)\n",
        a / n, b / n, 100 * b / a
    exit !(b <= a / 2)
}' || { echo "menu-frame-rate-cpu.sh: 30 frames a second did not halve the menu's CPU" >&2; exit 1; }
