#!/usr/bin/env bash
# Checks that the Debian package is reproducible: makes it twice with scripts/package.sh, each
# time from an empty build/package, and compares the two files byte for byte. When they differ,
# it names the package members that differ, and the first differing bytes of each.
# Leave the checkout alone while it runs (about twice the time of a package build).
# Usage: scripts/check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build

for run in first second; do
    echo "== $run package build (log in build/package-$run.log)"
    rm -rf build/package
    scripts/package.sh >"build/package-$run.log" 2>&1
    cp build/package/horse-racing_*.deb "$work/$run.deb"
done

if cmp -s "$work/first.deb" "$work/second.deb"; then
    echo "reproducible: both builds made the same $(basename build/package/horse-racing_*.deb)" \
        "($(sha256sum <"$work/first.deb" | cut -c1-16)...)"
    exit 0
fi

echo "NOT reproducible: the two packages differ"
for run in first second; do
    mkdir -p "$work/$run/ar" "$work/$run/control" "$work/$run/data"
    (cd "$work/$run/ar" && ar x "../../$run.deb")
    dpkg-deb -e "$work/$run.deb" "$work/$run/control"
    dpkg-deb -x "$work/$run.deb" "$work/$run/data"
done
for member in $(ls "$work/first/ar"); do
    cmp -s "$work/first/ar/$member" "$work/second/ar/$member" || echo "differs: $member"
done
# The archive headers themselves: names, dates, owners and modes, in order.
diff <(ar tv "$work/first.deb") <(ar tv "$work/second.deb") || true
diff <(dpkg-deb -c "$work/first.deb") <(dpkg-deb -c "$work/second.deb") || true
for part in control data; do
    (cd "$work/first/$part" && find . -type f | sort) | while read -r file; do
        if ! cmp -s "$work/first/$part/$file" "$work/second/$part/$file"; then
            echo "differs: $part $file"
            cmp -l "$work/first/$part/$file" "$work/second/$part/$file" 2>&1 | head -5 || true
        fi
    done
done
exit 1
