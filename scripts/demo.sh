#!/usr/bin/env bash
# Builds trct and prints the demo forms: demo/trct-demo.pdf (and the same
# pages as plain text, demo/trct-demo.txt), with the trace and the
# calculation log beside them. Each contract's TRCT copies are followed by
# the term that goes with them (chosen by its length of service) and by its
# simulation statement.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
mkdir -p demo
cd demo
terms=(--param pRelatorios=1 --param pListarLiquidoHomolog=1 --param pListarLiquidoQuit=1)
../build/bin/trct print --param pGerarLog=1 "${terms[@]}" --out trct-demo.pdf --trace trace.jsonl
../build/bin/trct print "${terms[@]}" --out trct-demo.txt 2>/dev/null
echo "Demo forms: $(pwd)/trct-demo.pdf (text: demo/trct-demo.txt, trace: demo/trace.jsonl, log: demo/TermoRescisaoTRCT_Log.txt)"
