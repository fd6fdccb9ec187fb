# Sourced by the scripts that run the game in a window on a virtual display of their own: makes
# the folder $work, starts Xvfb at 1280x720 and exports its DISPLAY; on exit it ends the game
# started as $game_pid (when set), the display, and removes $work.
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
end_virtual_display() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap end_virtual_display EXIT

# A display number of the server's own choosing, so that runs never collide.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 3>"$work/display" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
