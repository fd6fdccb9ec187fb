#!/usr/bin/env bash
# scripts/web-serve.py on a folder like the page's: the types a browser needs (a .wasm that is not
# application/wasm is not compiled while it downloads), nothing from outside the folder, only the
# loopback address, and a clear error for a wrong port.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
serve="$here/../../scripts/web-serve.py"
page=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server"; rm -rf "$page"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

mkdir "$page/web"
echo '<!doctype html>' >"$page/web/index.html"
printf '\0asm' >"$page/web/horse-racing.wasm"
echo 'var Module;' >"$page/web/horse-racing.js"
echo 'data' >"$page/web/horse-racing.data"
echo 'secret' >"$page/outside.txt"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 "$serve" "$page/web" "$port" >"$page/log" 2>&1 &
server=$!
for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.1
done

type_of() { curl -s -o /dev/null -w '%{content_type}' "http://127.0.0.1:$port/$1"; }
while read -r file expected; do
    got=$(type_of "$file")
    [ "$got" = "$expected" ] || fail "$file came as '$got', not '$expected'"
done <<'CASES'
horse-racing.wasm application/wasm
horse-racing.js text/javascript
horse-racing.data application/octet-stream
index.html text/html; charset=utf-8
CASES

[ "$(curl -s "http://127.0.0.1:$port/")" = '<!doctype html>' ] || fail "/ is not the page"
headers=$(curl -s -D - -o /dev/null "http://127.0.0.1:$port/horse-racing.wasm")
grep -qi '^Cache-Control: no-cache' <<<"$headers" || fail "a rebuilt page could come from a cache"
outside=$(curl -s --path-as-is -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/../outside.txt")
[ "$outside" = 404 ] || fail "a file outside the page's folder was served ($outside)"
# Any address of the machine's own other than the loopback one (none on a machine without a
# network, where there is nothing to check).
address=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -m1 -E '^[0-9.]+$' || true)
if [ -n "$address" ] && curl -s -o /dev/null "http://$address:$port/"; then
    fail "the page is served beyond the loopback address ($address)"
fi

for wrong in 0 70000 eighty; do
    if message=$(python3 "$serve" "$page/web" "$wrong" 2>&1); then
        fail "port '$wrong' was taken"
    elif ! grep -q "the port must be a number from 1 to 65535, not '$wrong'" <<<"$message"; then
        fail "port '$wrong' gave '$message'"
    fi
done

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
