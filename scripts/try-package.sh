#!/usr/bin/env bash
# Tries the Debian package on a clean Debian 12, as a player would: a minimal bookworm made with
# debootstrap (kept untouched in build/clean-bookworm for the next try, and copied afresh for each
# one), the package installed there alone with apt-get --no-install-recommends, the game started
# from PATH by a new user (headless, then in a window on a virtual display of this machine, with a
# screenshot), the package removed, and the player's progress checked to be still there. Nothing
# but the package and what it depends on is installed in the copy, so the window opens only when
# the package brings everything it needs.
# Needs root (chroot) and the network (Debian's mirror). Run scripts/package.sh first.
# Usage: scripts/try-package.sh [the .deb, default the newest in build/package]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "try-package.sh: needs root, for debootstrap and chroot" >&2
    exit 2
fi
deb="${1:-$(ls -t build/package/horse-racing_*.deb 2>/dev/null | head -1)}"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "try-package.sh: no package; make one with scripts/package.sh" >&2
    exit 2
fi
source scripts/packages.sh
HR_PACKAGES=(debootstrap xvfb)
ensure_packages

clean=build/clean-bookworm
if [ ! -x "$clean/bin/bash" ]; then
    rm -rf "$clean"
    debootstrap --variant=minbase bookworm "$clean.partial" http://deb.debian.org/debian
    mv "$clean.partial" "$clean"
fi
root=build/try-bookworm
# What an interrupted try left mounted goes first, so that removing the copy stays inside it.
for mounted in "$root/tmp/.X11-unix" "$root/proc"; do
    if mountpoint -q "$mounted"; then umount "$mounted"; fi
done
rm -rf --one-file-system "$root"
cp -a "$clean" "$root"
cp "$deb" "$root/tmp/horse-racing.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The virtual display runs here; the copy reaches it through the X socket folder.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
mount -t proc proc "$root/proc"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    umount "$root/tmp/.X11-unix" "$root/proc" || true
    rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
display=":$(head -1 "$display_file")"
[ "$display" != ":" ] || {
    echo "try-package.sh: the virtual display did not start" >&2
    exit 1
}

chroot "$root" /usr/bin/env DISPLAY="$display" /bin/bash -euo pipefail -c '
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends /tmp/horse-racing.deb >/dev/null
    useradd -m player
    su - player -c "
        set -e
        echo \"on PATH: \$(command -v horse-racing)\"
        horse-racing --version
        horse-racing --headless --frames 30 --log-level warning
        test ! -e ~/.config/pulse || { echo \"the headless run wrote ~/.config/pulse\" >&2; exit 1; }
        DISPLAY=$DISPLAY horse-racing --frames 200 --screenshot /tmp/installed-window.png \
            --log-level error
        test -s /tmp/installed-window.png || { echo \"no window opened\" >&2; exit 1; }
        test -s ~/.local/share/com.tessaly.horseracing/settings.sqlite3
    "
    echo "the window opened"
    apt-get remove -y -qq horse-racing >/dev/null
    test ! -e /usr/share/horse-racing
    test -s /home/player/.local/share/com.tessaly.horseracing/settings.sqlite3
    echo "removed; the player'"'"'s progress is still there"
'
cp "$root/tmp/installed-window.png" build/installed-window.png
echo "the installed game's window: build/installed-window.png"
