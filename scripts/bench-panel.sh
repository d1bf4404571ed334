#!/usr/bin/env bash
# The panel's benchmark: on a synthetic database of N simulated terminations
# (default 2000), the peak memory of
#   print   trct print --out batch.pdf
#   panel   trct serve, one print from a panel session (the server's peak)
# and their ratio (the goal: the panel within 1.2 × the print); then how
# long trct serve takes to exit after SIGTERM one second into a print.
# Talks to the server on 127.0.0.1 only, with a bounded number of requests.
#
#   scripts/bench-panel.sh [N]      BUILD_DIR=build WORK_DIR=/tmp/trct-bench-panel PORT=18765
set -euo pipefail
cd "$(dirname "$0")/.."
contracts=${1:-2000}
build=${BUILD_DIR:-build}
work=${WORK_DIR:-/tmp/trct-bench-panel}
port=${PORT:-18765}
trct="$PWD/$build/bin/trct"
[ -x "$trct" ] || { echo "bench-panel: build $build first" >&2; exit 1; }
export TZ=America/Sao_Paulo
mkdir -p "$work"
cd "$work"
"$trct" demo-db batch.sqlite --contracts "$contracts" >/dev/null

/usr/bin/time -f '%M' -o print.kb "$trct" print --db batch.sqlite --out batch.pdf >/dev/null 2>&1
print_kb=$(tail -1 print.kb)

server=""
stop_server() { [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; server=""; }
trap stop_server EXIT
start_server() {
  "$trct" serve --db batch.sqlite --port "$port" >serve.out 2>serve.err &
  server=$!
  for _ in $(seq 1 100); do grep -q chave= serve.out 2>/dev/null && break; sleep 0.1; done
  local secret; secret=$(sed -n 's/.*chave=//p' serve.out)
  cookie="Cookie: trct_chave=$secret"
  session=$(curl -sf -X POST -H "$cookie" -H 'X-Trct-Session: nova' -H 'Content-Type: application/json' -d '{}' \
              "http://127.0.0.1:$port/api/panel" | grep -o '"session":"[0-9a-f]*"' | cut -d'"' -f4)
}
api() { curl -sf -H "$cookie" -H "X-Trct-Session: $session" "$@"; }
start_print() { api -X POST -H 'Content-Type: application/json' -d '{}' "http://127.0.0.1:$port/api/print" >/dev/null; }

start_server
start_print
for _ in $(seq 1 3000); do
  api "http://127.0.0.1:$port/api/progress" | grep -q '"running":true' || break
  sleep 0.2
done
panel_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$server/status")
start_print
sleep 1
started=$(date +%s%N)
kill -TERM "$server"
wait "$server" || true
server=""
ended=$(date +%s%N)

awk -v n="$contracts" -v p="$print_kb" -v s="$panel_kb" -v ms="$(( (ended - started) / 1000000 ))" 'BEGIN {
  printf "contracts               %d\n", n
  printf "trct print --out        %.1f MB peak\n", p / 1024
  printf "trct serve, one print   %.1f MB peak (%.2f x the print; goal 1.2 x)\n", s / 1024, s / p
  printf "SIGTERM mid-print       %d ms to exit\n", ms
}'
