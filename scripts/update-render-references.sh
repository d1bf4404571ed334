#!/usr/bin/env bash
# Regenerates the reference files of the render tests in
# tests/render/reference/: the filled TRCT form's page images and its text,
# and the first page of the demo print. Run it only when a change to the
# drawing, to the form's layout or to the demo is meant; then look at the new
# images and commit them with the change. Usage:
#   scripts/update-render-references.sh [BUILD_DIRECTORY]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRCT_WERROR=ON
cmake --build "$build" -j"$(nproc)" --target make_render_references
# The same time zone and locale as the tests run with.
TZ=America/Sao_Paulo LC_ALL=pt_BR.UTF-8 "$build/bin/make_render_references" tests/render/reference
