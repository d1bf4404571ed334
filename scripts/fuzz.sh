#!/usr/bin/env bash
# The fuzz step: builds the libFuzzer targets of fuzz/ (clang++, with the
# address and undefined-behaviour sanitizers, in FUZZ_BUILD_DIR, default
# build-fuzz), replays every target's kept corpus (fuzz/corpus/<target>/:
# hand-chosen inputs and every input that once broke a property), then runs
# each target for at least FUZZ_RUNS fresh inputs (default 1,000,000). The
# slow targets are split over several workers with seeds of their own, so
# that everything runs in parallel across the machine's cores. Prints per
# target the inputs run and the seconds taken; any crash, broken property,
# leak or input slower than its time-out fails the step and names the input.
#
#   scripts/fuzz.sh          FUZZ_RUNS=1000000 FUZZ_BUILD_DIR=build-fuzz FUZZ_WORK_DIR=(temporary)
#
# New inputs found on the way go to a scratch copy of the corpus, not into
# fuzz/corpus/: keep there by hand only what shows a fault (after fixing it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${FUZZ_RUNS:-1000000}"
cores="$(nproc)"
work="${FUZZ_WORK_DIR:-}"
if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/trct-fuzz.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (scripts/install-deps.sh)" >&2; exit 1; }
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRCT_WERROR=ON -DTRCT_FUZZ=ON >/dev/null
cmake --build "$build" -j"$cores" --target trct_fuzzers >/dev/null

# target  max_len  timeout(s)  workers  extra options
targets=(
  "filter_interval_fuzz 256   10 1"
  "number_text_fuzz     128   10 1"
  "param_values_fuzz    512   10 6"
  "cp1252_fuzz          256   10 1"
  "definition_fuzz      32768 10 8 -dict=$root/fuzz/definition.dict"
  "imprimir_fuzz        8     10 1"
  "database_file_fuzz   65536 10 8"
)
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TZ="${TZ:-America/Sao_Paulo}"

fail() {
  echo "fuzz.sh: $1" >&2
  [ -f "$2" ] && tail -n 40 "$2" >&2
  exit 1
}

echo "fuzz: replaying the kept corpora"
for line in "${targets[@]}"; do
  read -r name maxlen timeout workers extra <<<"$line"
  corpus="$root/fuzz/corpus/$name"
  log="$work/$name.replay.log"
  files=("$corpus"/*)
  "$build/bin/$name" -timeout="$timeout" "${files[@]}" >"$log" 2>&1 ||
    fail "$name fails on an input of fuzz/corpus/$name/ (log below)" "$log"
  echo "  $name: ${#files[@]} inputs"
done

echo "fuzz: $runs fresh inputs per target, in parallel on $cores cores"
pids=()
logs=()
for line in "${targets[@]}"; do
  read -r name maxlen timeout workers extra <<<"$line"
  scratch="$work/$name"
  mkdir -p "$scratch/corpus" "$scratch/artifacts"
  cp "$root/fuzz/corpus/$name"/* "$scratch/corpus/"
  kept=$(find "$root/fuzz/corpus/$name" -type f | wc -l)
  # libFuzzer counts the corpus it reads first among its runs.
  share=$(((runs + workers - 1) / workers + kept))
  date +%s.%N >"$scratch/started"
  for ((w = 1; w <= workers; w++)); do
    (
      status=0
      # shellcheck disable=SC2086
      "$build/bin/$name" -runs="$share" -max_len="$maxlen" -timeout="$timeout" -seed="$w" -print_final_stats=1 \
        -artifact_prefix="$scratch/artifacts/" $extra "$scratch/corpus" >"$scratch/worker-$w.log" 2>&1 || status=$?
      date +%s.%N >"$scratch/ended-$w"
      exit $status
    ) &
    pids+=($!)
    logs+=("$scratch/worker-$w.log")
  done
done
failed=""
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then failed="${failed:-${logs[$i]}}"; fi
done
# The time of a target: from its start to the end of its last worker.
for line in "${targets[@]}"; do
  read -r name maxlen timeout workers extra <<<"$line"
  scratch="$work/$name"
  latest=$(cat "$scratch"/ended-* | sort -g | tail -n 1)
  execs=$(cat "$scratch"/worker-*.log | sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' |
    awk '{s += $1} END {print s + 0}')
  seconds=$(echo "$latest - $(cat "$scratch/started")" | bc -l)
  printf '  %-22s %9d execs  %7.1f s  (%d worker(s), max_len %d)\n' "$name" "$execs" "$seconds" "$workers" "$maxlen"
  if [ -z "$failed" ] && [ "$execs" -lt "$runs" ]; then failed="$scratch/worker-1.log"; fi
done
if [ -n "$failed" ]; then
  # The inputs that failed are kept beside the build, out of the scratch folder.
  name="$(basename "$(dirname "$failed")")"
  kept="$build/fuzz-artifacts/$name"
  mkdir -p "$kept"
  cp "$(dirname "$failed")"/artifacts/* "$kept/" 2>/dev/null || true
  fail "$name failed (inputs that failed: $kept/); keep such an input in fuzz/corpus/$name/ once fixed (log below)" "$failed"
fi
echo "fuzz: every target ran its inputs without a fault"
