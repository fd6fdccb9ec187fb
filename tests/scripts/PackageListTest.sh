#!/usr/bin/env bash
# scripts/packages.sh against a stand-in dpkg-query and apt-get: which packages it counts as
# present, and that its apt-get calls wait for the lock.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# The stand-in dpkg knows the packages listed in $fake/status, one "name|want flag status" a line.
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
format=${2#-f=} package=$3
line=$(grep "^$package|" "$FAKE_DIR/status") || exit 1
read -r want flag status <<<"${line#*|}"
format=${format//'${Status}'/"$want $flag $status"}
format=${format//'${db:Status-Want}'/$want}
format=${format//'${db:Status-Flag}'/$flag}
format=${format//'${db:Status-Status}'/$status}
printf '%s' "$format"
FAKE
# The stand-in apt-get finds the package lists locked as many times as $fake/locked-updates says.
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/apt-calls"
locked=$(cat "$FAKE_DIR/locked-updates" 2>/dev/null || echo 0)
if [ "${*: -1}" = update ] && [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) >"$FAKE_DIR/locked-updates"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
fi
if [ "${*: -1}" = update ] && [ -e "$FAKE_DIR/unreachable" ]; then
    echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease" >&2
    exit 100
fi
FAKE
chmod +x "$fake/dpkg-query" "$fake/apt-get"
export FAKE_DIR=$fake PATH="$fake:$PATH"

failures=0
expect() {
    if [ "$2" != "$3" ]; then
        echo "FAILED: $1: expected '$3', got '$2'"
        failures=$((failures + 1))
    fi
}

cat >"$fake/status" <<'EOF2'
installed|install ok installed
pending|install ok triggers-pending
awaited|install ok triggers-awaited
held|hold ok installed
unpacked|install ok unpacked
halfconfigured|install ok half-configured
configfiles|deinstall ok config-files
EOF2
# shellcheck source=../../scripts/packages.sh
source "$here/../../scripts/packages.sh"
HR_PACKAGES=(installed pending awaited held unpacked halfconfigured configfiles unknown)
expect "the missing packages" "$(missing_packages)" "unpacked halfconfigured configfiles unknown"

HR_APT_LOCK_SECONDS=42
echo 1 >"$fake/locked-updates"
ensure_packages >/dev/null 2>&1
calls=$(cat "$fake/apt-calls")
expect "apt-get update is tried again while the lists are locked" \
    "$(grep -c 'DPkg::Lock::Timeout=42 update' <<<"$calls")" 2
expect "apt-get install waits for the lock and installs what is missing" \
    "$(grep -c 'DPkg::Lock::Timeout=42 install -y unpacked halfconfigured configfiles unknown$' <<<"$calls")" 1

rm "$fake/apt-calls"
touch "$fake/unreachable"
expect "another failure of apt-get update ends at once" \
    "$(ensure_packages >/dev/null 2>&1 && echo ok || echo failed) $(wc -l <"$fake/apt-calls")" \
    "failed 1"

rm "$fake/apt-calls"
HR_PACKAGES=(installed pending awaited held)
ensure_packages >/dev/null
expect "nothing runs apt-get when everything is present" "$(test -e "$fake/apt-calls" && echo ran)" ""

[ "$failures" -eq 0 ] && echo "all package list checks passed"
exit $((failures > 0))
