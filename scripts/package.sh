#!/usr/bin/env bash
# Makes the Debian package of the game from the release build,
# build/release/horse-racing_<version>_<arch>.deb, its library dependencies computed by
# dpkg-shlibdeps. Then checks it as a packager would: lintian on the package,
# desktop-file-validate on its menu entry and appstreamcli on its metadata; and prints the
# package's size and dependency line.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
HR_PACKAGES+=(dpkg-dev file lintian appstream desktop-file-utils)
ensure_packages

# Debian's games live in /usr/games (on every user's PATH, not on root's).
cmake --preset release -DCMAKE_INSTALL_BINDIR=games
cmake --build --preset release
(cd build/release && cpack -G DEB)
deb=$(ls -t build/release/horse-racing_*.deb | head -1)

echo "== $deb"
du -h "$deb" | cut -f1
dpkg-deb --field "$deb" Installed-Size Depends Recommends

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
echo "== desktop-file-validate"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop && echo "no findings"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
# lintian's exit status is its findings' worst level; they are printed for the reader.
lintian --info --display-info "$deb" || true
