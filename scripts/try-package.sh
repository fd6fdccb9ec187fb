#!/usr/bin/env bash
# Tries the Debian package on a clean Debian 12, as a player would: a minimal bookworm made with
# debootstrap (kept in build/clean-bookworm for the next try), the package installed there with
# apt-get, the game started from PATH by a new user (headless, then in a window on Xvfb, with a
# screenshot), the package removed, and the player's progress checked to be still there.
# Needs root (chroot) and the network (Debian's mirror). Run scripts/package.sh first.
# Usage: scripts/try-package.sh [the .deb, default the newest in build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "try-package.sh: needs root, for debootstrap and chroot" >&2
    exit 2
fi
deb="${1:-$(ls -t build/release/horse-racing_*.deb 2>/dev/null | head -1)}"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "try-package.sh: no package; make one with scripts/package.sh" >&2
    exit 2
fi
source scripts/packages.sh
HR_PACKAGES=(debootstrap)
ensure_packages

root=build/clean-bookworm
if [ ! -x "$root/bin/bash" ]; then
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp "$deb" "$root/tmp/horse-racing.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT

chroot "$root" /bin/bash -euo pipefail -c '
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq /tmp/horse-racing.deb xvfb xauth >/dev/null
    id player >/dev/null 2>&1 || useradd -m player
    su - player -c "
        set -e
        echo \"on PATH: \$(command -v horse-racing)\"
        horse-racing --version
        horse-racing --headless --frames 30 --log-level warning
        xvfb-run -a -s \"-screen 0 1280x720x24\" horse-racing --frames 200 \
            --screenshot /tmp/installed-window.png --log-level error
        test -s ~/.local/share/com.tessaly.horseracing/settings.sqlite3
    "
    apt-get remove -y -qq horse-racing >/dev/null
    test ! -e /usr/share/horse-racing
    test -s /home/player/.local/share/com.tessaly.horseracing/settings.sqlite3
    echo "removed; the player'"'"'s progress is still there"
'
cp "$root/tmp/installed-window.png" build/installed-window.png
echo "the installed game's window: build/installed-window.png"
