#!/usr/bin/env bash
# The batch benchmark: for each N (default 1000 and 10000) a synthetic
# database of N simulated terminations, and, medians of RUNS runs (default 3),
# the wall time and peak memory of
#   print       trct print --out batch.pdf
#   print+log   the same with the calculation log (pGerarLog=1)
#   read floor  bench/read_floor: the contract list and the four queries, read with sqlite3 alone
#   draw floor  bench/draw_floor: the same pages of text drawn with cairo and pango alone
# then the print's parts as `trct print --timings` reports them, and the
# ratios of the print to the floor (read + draw).
#
#   scripts/bench.sh [N...]      BUILD_DIR=build-release RUNS=3 WORK_DIR=/tmp/trct-bench
# Builds BUILD_DIR (Release) first unless it holds the programs already.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
runs="${RUNS:-3}"
work="${WORK_DIR:-${TMPDIR:-/tmp}/trct-bench}"
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 10000)

[ -x /usr/bin/time ] || { echo "bench.sh: /usr/bin/time is missing (Debian package time; scripts/install-deps.sh)" >&2; exit 1; }
bin="$build/bin"
if [ ! -x "$bin/trct" ] || [ ! -x "$bin/read_floor" ] || [ ! -x "$bin/draw_floor" ]; then
  # Release optimisation makes g++ 12 raise false warnings in a few files;
  # the measured build does not treat warnings as errors (the tested builds do).
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRCT_WERROR=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target trct velhrORTermoRescisaoCtroTrabSimul read_floor draw_floor >/dev/null
fi
mkdir -p "$work"
cd "$work"
# The calculation log is saved here and must not be handed to a desktop.
unset DISPLAY WAYLAND_DISPLAY
export TZ="${TZ:-America/Sao_Paulo}"

# measure NAME COMMAND...: one run; appends "seconds kilobytes" to NAME.runs.
measure() {
  local name="$1"; shift
  /usr/bin/time -f "%e %M" -o "$name.time" "$@" >"$name.out" 2>"$name.err" || {
    echo "bench.sh: $name failed:" >&2; cat "$name.err" >&2; exit 1; }
  cat "$name.time" >>"$name.runs"
}
# median NAME COLUMN: the median of a column (1 seconds, 2 kilobytes) of NAME.runs.
median() { sort -g -k"$2","$2" "$1.runs" | awk -v c="$2" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'; }
# part NAME LABEL: the median of a part of `trct print --timings`.
part() { grep -h 'timings:' $1.err.* | sed -E "s/.*$2 ([0-9.]+) s.*/\1/" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

printf '%-7s %6s %9s %12s %9s %12s %11s %11s %9s %8s %10s %8s %8s %8s %8s\n' \
  contracts pages "print s" "print MiB" "+log s" "+log MiB" "read fl. s" "draw fl. s" "floor s" "ratio" "ratio+log" \
  "list s" "run s" "out s" "gen s"
for n in "${sizes[@]}"; do
  rm -f ./*.runs ./*.err.*
  db="synthetic-$n.sqlite"
  start=$(date +%s.%N)
  "$bin/trct" demo-db "$db" --contracts "$n"
  gen=$(echo "$(date +%s.%N) - $start" | bc)
  "$bin/trct" print --db "$db" --out batch.txt 2>/dev/null   # the text the draw floor draws
  for ((r = 1; r <= runs; r++)); do
    measure print "$bin/trct" print --db "$db" --out batch.pdf --timings
    cp print.err "print.err.$r"
    measure printlog "$bin/trct" print --db "$db" --out batch-log.pdf --param pGerarLog=1
    measure readfloor "$bin/read_floor" "$db"
    measure drawfloor "$bin/draw_floor" batch.txt floor.pdf
  done
  pages=$(pdfinfo batch.pdf 2>/dev/null | awk '/^Pages:/ {print $2}')
  floorpages=$(awk '{print $1}' drawfloor.out)
  [ "${pages:-0}" = "$floorpages" ] || echo "bench.sh: the print has ${pages:-?} pages, the draw floor $floorpages" >&2
  p=$(median print 1); pm=$(median print 2); l=$(median printlog 1); lm=$(median printlog 2)
  rf=$(median readfloor 1); df=$(median drawfloor 1)
  floor=$(echo "$rf + $df" | bc -l)
  printf '%-9s %6s %9.2f %12.1f %9.2f %12.1f %11.2f %11.2f %9.2f %8.2f %10.2f %8.2f %8.2f %8.2f %8.2f\n' \
    "$n" "${pages:-?}" "$p" "$(echo "$pm / 1024" | bc -l)" "$l" "$(echo "$lm / 1024" | bc -l)" "$rf" "$df" "$floor" \
    "$(echo "$p / $floor" | bc -l)" "$(echo "$l / $floor" | bc -l)" \
    "$(part print 'contract list')" "$(part print 'Imprimir')" "$(part print 'output')" "$gen"
done
echo "medians of $runs runs; floor = read floor + draw floor; ratio = print / floor;" \
     "list, run, out: the print's contract list, Imprimir (queries, line items, page model, log) and PDF output" \
     "(trct print --timings); gen: trct demo-db --contracts N"
