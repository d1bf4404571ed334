#!/usr/bin/env bash
# The panel end to end: `trct serve` on a fresh demo database, driven in
# headless Chromium by panel_e2e.mjs.
#
#   run_e2e.sh TRCT_BIN_DIR WORK_DIR [SCREENSHOT.png]
#
# Exit 77 (skipped) when node, npm or chromium is missing or playwright-core
# cannot be installed; under CI (CI=true) those are failures instead.
set -uo pipefail
bin_dir=$1
work=$2
screenshot=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  if [ "${CI:-}" = "true" ]; then
    echo "panel end-to-end: $1 (required under CI)" >&2
    exit 1
  fi
  echo "panel end-to-end: skipped: $1" >&2
  exit 77
}

command -v node >/dev/null || skip "node is not installed"
command -v npm >/dev/null || skip "npm is not installed"
chromium=$(command -v chromium || true)
[ -n "$chromium" ] || skip "chromium is not installed (Debian package chromium)"

mkdir -p "$work"
cd "$work" || exit 1
# playwright-core from the lock file, into the build tree; again only when
# the lock file changed.
if ! cmp -s "$here/package-lock.json" package-lock.json || [ ! -d node_modules/playwright-core ]; then
  cp "$here/package.json" "$here/package-lock.json" .
  npm ci --no-audit --no-fund --loglevel=error >npm.log 2>&1 || { cat npm.log >&2; skip "npm ci failed"; }
fi
cp "$here/panel_e2e.mjs" .

rm -f demo.sqlite
"$bin_dir/trct" demo-db demo.sqlite >/dev/null || exit 1
server_out=$(mktemp)
"$bin_dir/trct" serve --db "$work/demo.sqlite" --port 0 >"$server_out" 2>serve-stderr.txt &
server=$!
stop_server() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$server_out"
}
trap stop_server EXIT
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's|^trct: painel em \(http://127\.0\.0\.1:[0-9]*/?chave=[0-9a-f]*\)$|\1|p' "$server_out")
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "panel end-to-end: trct serve did not start" >&2
  cat serve-stderr.txt >&2
  exit 1
fi
before=$(sha256sum demo.sqlite)
node panel_e2e.mjs "$url" "$chromium" ${screenshot:+"$screenshot"}
status=$?
[ "$before" = "$(sha256sum demo.sqlite)" ] || { echo "panel end-to-end: the database changed" >&2; status=1; }
exit $status
