#!/usr/bin/env bash
# Builds trct and prints the demo forms: demo/trct-demo.txt, with the trace
# and the calculation log beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
mkdir -p demo
cd demo
../build/bin/trct print --param pGerarLog=1 --out trct-demo.txt --trace trace.jsonl
echo "Demo forms: demo/trct-demo.txt (trace: demo/trace.jsonl, log: demo/TermoRescisaoTRCT_Log.txt)"
