#!/usr/bin/env bash
# Regenerates the golden trace and calculation log of the demo print that
# tests/app/golden_test.cpp holds. Run it only after checking by hand that
# the new output is right (a changed rule, layout or demo contract), and say
# why in the commit. Usage: scripts/update-goldens.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bin/trct" demo-db demo.sqlite
"$build/bin/trct" print --db demo.sqlite --param pGerarLog=1 --trace - >trace.jsonl 2>/dev/null
cp trace.jsonl "$root/tests/app/golden/demo-trace.jsonl"
cp TermoRescisaoTRCT_Log.txt "$root/tests/app/golden/demo-log.txt"
echo "updated tests/app/golden/demo-trace.jsonl and demo-log.txt"
