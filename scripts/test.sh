#!/usr/bin/env bash
# Builds and runs the whole test suite three times: a normal build with
# warnings as errors, a build with the address and undefined-behaviour
# sanitizers and one with the thread sanitizer;
# builds the Release configuration; then the fuzz step (scripts/fuzz.sh: the libFuzzer targets built with
# clang++, their kept corpora replayed, a million fresh inputs each).
#
# The PostgreSQL tests need a server. Under CI (CI=true), or when asked with
# TRCT_TEST_POSTGRES=1, this script starts a throwaway cluster on 127.0.0.1
# (scripts/postgres-cluster.sh), loads the demo into it with `trct demo-db`,
# runs both suites against it (TRCT_TEST_PG_URI, PGPASSFILE) and stops it on
# the way out, whatever happens. Otherwise those tests use the server that
# TRCT_TEST_PG_URI names, or are skipped when it is not set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
export TZ=America/Sao_Paulo

if [ "${CI:-}" = true ] || [ "${TRCT_TEST_POSTGRES:-}" = 1 ]; then
  pg_dir="$(mktemp -d "${TMPDIR:-/tmp}/trct-pg.XXXXXX")"
  stop_cluster() { bash scripts/postgres-cluster.sh stop "$pg_dir" || true; }
  trap stop_cluster EXIT
  trap 'exit 130' INT TERM
  bash scripts/postgres-cluster.sh start "$pg_dir"
  # shellcheck source=/dev/null
  source "$pg_dir/env"
  load_demo=1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRCT_WERROR=ON
cmake --build build -j"$jobs"
if [ -n "${load_demo:-}" ]; then
  build/bin/trct demo-db "$TRCT_TEST_PG_URI"
  echo "PostgreSQL tests: demo loaded into $TRCT_TEST_PG_URI"
fi
ctest --test-dir build --output-on-failure --timeout 600 -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTRCT_WERROR=ON -DTRCT_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 900 -j"$jobs"

# A build with the thread sanitizer: pages are drawn, files published and
# the workers' records collected on threads of their own. tests/tsan.supp
# says which libraries it cannot see into.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRCT_WERROR=ON -DTRCT_TSAN=ON
cmake --build build-tsan -j"$jobs"
G_SLICE=always-malloc TSAN_OPTIONS="halt_on_error=1:exitcode=66:suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure --timeout 900 -j"$jobs"

# A Release build (-O3) is built too, warnings as errors, so that a released
# build is known to compile; its tests are the normal build's.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTRCT_WERROR=ON
cmake --build build-release -j"$jobs"

bash scripts/fuzz.sh
