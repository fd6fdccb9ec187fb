#!/usr/bin/env bash
# Makes the Debian package of the game, build/package/horse-racing_<version>_<arch>.deb, from a
# release build of its own (build/package, so that build/release stays as play.sh left it), its
# library dependencies computed by dpkg-shlibdeps. Every date in it is the last commit's
# (SOURCE_DATE_EPOCH) and the checkout's path is mapped out of the program, so two runs on one
# commit make the same file (scripts/check-reproducible.sh checks it). Then checks it as a
# packager would: lintian on the package, desktop-file-validate on its menu entry and appstreamcli
# on its metadata; and prints the package's size and dependency line.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
HR_PACKAGES+=(dpkg-dev file lintian appstream desktop-file-utils)
ensure_packages

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
# The package preset puts the program in /usr/games, as Debian's games have it (on every user's
# PATH, not on root's).
cmake --preset package
cmake --build --preset package
(cd build/package && cpack -G DEB)
deb=$(ls -t build/package/horse-racing_*.deb | head -1)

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
