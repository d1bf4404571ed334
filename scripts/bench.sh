#!/usr/bin/env bash
# The batch benchmark, against the hand-written peer and against an honest
# floor, and the speed and memory goals as measured / goal.
#
#   scripts/bench.sh [N]     N contracts (default 10000) in a synthetic database
#
# Environment: BUILD_DIR (build-release), RUNS (3), JOBS ($(nproc)),
# BIG (100000: the batch for memory and growth; 0 leaves it out),
# TWO_CORES (1: the same again pinned to two cores with taskset; 0 leaves it out),
# PG (1: a throwaway PostgreSQL cluster with the same database, scripts/postgres-cluster.sh;
# 0 leaves it out), PEERS (1; 0 leaves the peer out), PDFKIT (0; 1 adds the Node peer),
# WORK_DIR (/tmp/trct-bench).
#
# What runs, medians of RUNS interleaved runs, wall seconds and peak memory:
#   print       trct print --out (one job: the run, pages drawn on one thread beside it)
#   jobs        the same with --jobs JOBS
#   split       trct print --split DIR --jobs JOBS (one PDF per contract, a new DIR each run)
#   log         the one-job print with the calculation log (pGerarLog=1)
#   reportlab   the hand-written peer (Python + ReportLab) on the same rows
#   floor       the least the work could take: bench/read_floor (the contract list and the
#               four bulk queries with sqlite3 alone) and bench/compress_floor (compressing,
#               then writing, the very streams the print's PDF holds, on 1 or JOBS threads).
#               On c cores no print can beat the longest of those steps, nor their sum over c:
#               floor(c) = max(read, compress on c threads, write, (read + compress1 + write) / c).
# Peak memory is the larger of what /usr/bin/time saw and, for a print in worker
# processes, the peak of their proportional set sizes summed as `trct print --timings`
# reports it (the pages the processes share, the program's libraries and fonts, counted
# once); the peaks of their resident sizes summed (the shared pages counted in every
# process) are shown beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
runs="${RUNS:-3}"
jobs="${JOBS:-$(nproc)}"
big="${BIG:-100000}"
two_cores="${TWO_CORES:-1}"
want_pg="${PG:-1}"
want_peers="${PEERS:-1}"
want_pdfkit="${PDFKIT:-0}"
work="${WORK_DIR:-${TMPDIR:-/tmp}/trct-bench}"
peers_dir="$root/../shared/peers"
[ -d "$peers_dir" ] || peers_dir="${PEERS_DIR:-}"
n="${1:-10000}"

[ -x /usr/bin/time ] || { echo "bench.sh: /usr/bin/time is missing (Debian package time; scripts/install-deps.sh)" >&2; exit 1; }
command -v pdftotext >/dev/null || { echo "bench.sh: pdftotext is missing (poppler-utils)" >&2; exit 1; }
bin="$build/bin"
if [ ! -x "$bin/trct" ] || [ ! -x "$bin/read_floor" ] || [ ! -x "$bin/compress_floor" ]; then
  # Release optimisation makes g++ 12 raise false warnings in a few files;
  # the measured build does not treat warnings as errors (the tested builds do).
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRCT_WERROR=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target trct velhrORTermoRescisaoCtroTrabSimul read_floor compress_floor >/dev/null
fi
mkdir -p "$work"
cd "$work"
# The calculation log is saved here and must not be handed to a desktop.
unset DISPLAY WAYLAND_DISPLAY
export TZ="${TZ:-America/Sao_Paulo}"

reportlab=""; pdfkit=""
if [ "$want_peers" = 1 ] && [ -n "$peers_dir" ] && [ -d "$peers_dir" ]; then
  if ! /usr/bin/python3 -c 'import reportlab' 2>/dev/null; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y python3-reportlab >/dev/null
  fi
  /usr/bin/python3 -c 'import reportlab' 2>/dev/null && reportlab="$peers_dir/python-reportlab/print.py"
  [ -n "$reportlab" ] || echo "bench.sh: the ReportLab peer is left out (python3-reportlab missing)" >&2
  if [ "$want_pdfkit" = 1 ] && command -v node >/dev/null && command -v npm >/dev/null; then
    if [ ! -d node-pdfkit/node_modules ]; then
      rm -rf node-pdfkit && cp -r "$peers_dir/node-pdfkit" node-pdfkit
      (cd node-pdfkit && npm install --no-audit --no-fund >/dev/null 2>&1) || rm -rf node-pdfkit/node_modules
    fi
    [ -d node-pdfkit/node_modules ] && pdfkit="$work/node-pdfkit/print.js"
  fi
fi

# measure NAME COMMAND...: one run; appends "seconds kilobytes summed-kilobytes" to
# NAME.runs: the larger of /usr/bin/time's peak and the print's proportional peak, and
# the larger of /usr/bin/time's and the print's summed resident peak.
measure() {
  local name="$1"; shift
  /usr/bin/time -f "%e %M" -o "$name.time" "$@" >"$name.out" 2>"$name.err" || {
    echo "bench.sh: $name failed:" >&2; tail -5 "$name.err" >&2; exit 1; }
  local seconds kb summed proportional summed_kb
  read -r seconds kb <"$name.time"
  summed_kb=$kb
  summed=$(sed -nE 's/.*memória de pico somada ([0-9]+) MB.*/\1/p' "$name.err" | tail -1)
  proportional=$(sed -nE 's/.*\(PSS\) no pico ([0-9]+) MB.*/\1/p' "$name.err" | tail -1)
  [ -n "$summed" ] && [ $((summed * 1024)) -gt "$summed_kb" ] && summed_kb=$((summed * 1024))
  [ -n "$proportional" ] && [ $((proportional * 1024)) -gt "$kb" ] && kb=$((proportional * 1024))
  [ -z "$proportional" ] && kb=$summed_kb
  echo "$seconds $kb $summed_kb" >>"$name.runs"
  cp "$name.err" "$name.err.$(wc -l <"$name.runs")"
}
# median NAME COLUMN: the median of a column (1 seconds, 2 kilobytes, 3 summed kilobytes) of
# NAME.runs; "-" when not run.
median() {
  [ -s "$1.runs" ] || { echo "-"; return; }
  sort -g -k"$2","$2" "$1.runs" | awk -v c="$2" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'
}
mib() { [ "$1" = "-" ] && echo "-" || echo "$1 / 1024" | bc -l; }
ratio() { { [ "$1" = "-" ] || [ "$2" = "-" ]; } && echo "-" || echo "$1 / $2" | bc -l; }
num() { if [ "$1" = "-" ]; then printf '%9s' "-"; else printf "%9.${2:-2}f" "$1"; fi; }
# part NAME LABEL: the median of a part of `trct print --timings` over NAME's runs.
part() { grep -h 'tempos:' "$1".err.* 2>/dev/null | sed -nE "s/.*$2 ([0-9.]+) s.*/\1/p" | sort -g |
  awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "-"}'; }
# floor C READ COMPRESS1 COMPRESSC WRITE: the floor on C cores (see the head of this file).
floor_of() {
  echo "c = $1; r = $2; k1 = $3; kc = $4; w = $5; f = (r + k1 + w) / c;
        if (r > f) f = r; if (kc > f) f = kc; if (w > f) f = w; f" | bc -l
}
# page_hashes PDF...: one hash per page of the PDFs' text, sorted, so that pages can be
# compared whatever order the files come in.
page_hashes() {
  for f in "$@"; do pdftotext -q "$f" - ; done | python3 -c '
import hashlib, sys
for page in sys.stdin.buffer.read().split(b"\f"):
    if page.strip(): print(hashlib.md5(page).hexdigest())' | sort
}
# split_matches DIR PDF: the split files hold as many pages as the one document, and the
# pages of a sample of 25 files (spread over the batch) are all pages of it.
split_matches() {
  local dir="$1" pdf="$2"
  local whole split_pages; whole=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  split_pages=$(find "$dir" -name '*.pdf' -print0 | xargs -0 cat | grep -ac '/Type /Page /')
  [ "$whole" = "$split_pages" ] || return 1
  local files; mapfile -t files < <(find "$dir" -name '*.pdf' | sort | awk -v n="$(find "$dir" -name '*.pdf' | wc -l)" \
    'NR % int(n / 25 + 1) == 0')
  page_hashes "$pdf" >pages.all
  page_hashes "${files[@]}" | comm -23 - pages.all | grep -q . && return 1
  return 0
}

# goal LABEL MEASURED GOAL [UNIT]: one line of the goals table; remembers a miss.
misses=0
goal() {
  local label="$1" measured="$2" target="$3" unit="${4:-×}"
  if [ "$measured" = "-" ]; then printf '  %-58s %10s   goal ≤ %s%s   not measured\n' "$label" "-" "$target" "$unit"; return; fi
  local held; held=$(echo "$measured <= $target" | bc -l)
  [ "$held" = 1 ] || misses=$((misses + 1))
  printf '  %-58s %10.2f%s goal ≤ %s%s   %s\n' "$label" "$measured" "$unit" "$target" "$unit" \
    "$([ "$held" = 1 ] && echo held || echo MISSED)"
}

db="synthetic-$n.sqlite"
[ -s "$db" ] || "$bin/trct" demo-db "$db" --contracts "$n" --seed 7 >/dev/null
# The peer reads the same three tables, copied with the column names as it spells them.
peerdb="peers-$n.sqlite"
if [ -n "$reportlab$pdfkit" ] && [ ! -s "$peerdb" ]; then
  sqlite3 "$peerdb" <<SQL
ATTACH '$db' AS src;
CREATE TABLE EVENTOHOMOLOGNET (CODIGOEVENTOHOMOLOGNET INTEGER PRIMARY KEY, DESCREVENTOHOMOLOGNET VARCHAR(60));
CREATE TABLE EVENTO (CODIGOEVENTO INTEGER PRIMARY KEY, CODIGOEVENTOHOMOLOGNET INTEGER, CODIGOESTRUT VARCHAR(11),
  DESCREVENTO VARCHAR(40), VALORCALCULO NUMERIC(15,4), TIPOEVENTO CHAR(1), REFEREVENTO CHAR(1));
CREATE TABLE RESCISAOEVENTO (CODIGOEMPRESA INTEGER, CodigoFuncContr INTEGER, COMPLEMENTAR INTEGER, CODIGOEVENTO INTEGER,
  BASEEVENTO NUMERIC(15,2), REFEREVENTO NUMERIC(15,2), VALOREVENTO NUMERIC(15,2),
  PRIMARY KEY (CODIGOEMPRESA, CodigoFuncContr, COMPLEMENTAR, CODIGOEVENTO));
INSERT INTO EVENTOHOMOLOGNET SELECT CODIGOEVENTOHOMOLOGNET, DESCREVENTOHOMOLOGNET FROM src.EVENTOHOMOLOGNET;
INSERT INTO EVENTO SELECT CODIGOEVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, DESCREVENTO, VALORCALCULO, TIPOEVENTO,
  REFEREVENTO FROM src.EVENTO;
INSERT INTO RESCISAOEVENTO SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO,
  VALOREVENTO FROM src.RESCISAOEVENTO;
SQL
fi

# round PREFIX PIN JOBS: one interleaved round of every measured command, pinned by PIN.
round() {
  local p="$1" j="$3"; local -a pin; read -r -a pin <<<"$2"
  measure "${p}print" "${pin[@]}" "$bin/trct" print --db "$db" --timings --out "${p}batch.pdf"
  measure "${p}jobs" "${pin[@]}" "$bin/trct" print --db "$db" --timings --out "${p}batch-jobs.pdf" --jobs "$j"
  measure "${p}split" "${pin[@]}" "$bin/trct" print --db "$db" --timings --split "${p}split-$r" --jobs "$j"
  [ "$p" = "" ] && measure log "$bin/trct" print --db "$db" --timings --out batch-log.pdf --param pGerarLog=1
  [ -n "$reportlab" ] && measure "${p}reportlab" "${pin[@]}" /usr/bin/python3 "$reportlab" "$peerdb" "${p}reportlab.pdf"
  [ -n "$pdfkit" ] && [ "$p" = "" ] && measure pdfkit node "$pdfkit" "$peerdb" pdfkit.pdf
  measure "${p}readfloor" "${pin[@]}" "$bin/read_floor" "$db"
  measure "${p}compress1" "${pin[@]}" "$bin/compress_floor" "${p}batch.pdf" floor.out 1
  measure "${p}compressc" "${pin[@]}" "$bin/compress_floor" "${p}batch.pdf" floor.out "$j"
  rm -f floor.out
}
# The compress floor's own figures (compress seconds, write seconds), medians.
floor_part() { awk -v c="$2" '{print $c}' "$1".out.all | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

rm -f ./*.runs ./*.err.* ./*.out.all
# Each split print goes into a folder of its own, all removed at the end: a
# file system without a journal (ext4 here) skips the inodes freed in the
# last minute or so, one by one, so a print right after removing the last
# print's 10,000 files spends seconds of system time on that search (two
# cores: 9-11 s against 4.8-6.2 s). That is the removal's cost, not the
# print's.
rm -rf ./split-* ./2c-split-*
configs=("||$jobs")
[ "$two_cores" = 1 ] && configs+=("2c-|taskset -c 0,1|2")
for ((r = 1; r <= runs; r++)); do
  for c in "${configs[@]}"; do
    IFS='|' read -r prefix pin j <<<"$c"
    round "$prefix" "$pin" "$j"
    cat "${prefix}compress1.out" >>"${prefix}compress1.out.all"
    cat "${prefix}compressc.out" >>"${prefix}compressc.out.all"
  done
done

# PostgreSQL: the same database on loopback, one job.
pg_dir=""
stop_pg() { [ -n "$pg_dir" ] && bash "$root/scripts/postgres-cluster.sh" stop "$pg_dir" >/dev/null 2>&1 || true; }
trap stop_pg EXIT
if [ "$want_pg" = 1 ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  pg_dir="$(mktemp -d "${TMPDIR:-/tmp}/trct-bench-pg.XXXXXX")"
  rmdir "$pg_dir"
  bash "$root/scripts/postgres-cluster.sh" start "$pg_dir" >/dev/null
  # shellcheck source=/dev/null
  source "$pg_dir/env"
  export PGPASSFILE
  "$bin/trct" demo-db "$TRCT_TEST_PG_URI" --contracts "$n" --seed 7 >/dev/null
  for ((r = 1; r <= runs; r++)); do
    measure pgprint "$bin/trct" print --db "$TRCT_TEST_PG_URI" --timings --out pg-batch.pdf
    measure sqprint "$bin/trct" print --db "$db" --timings --out sq-batch.pdf
  done
  cmp -s pg-batch.pdf sq-batch.pdf || echo "bench.sh: PostgreSQL printed another document than SQLite" >&2
  stop_pg; pg_dir=""
fi

# The long batch: memory independent of its length, time linear.
if [ "$big" != 0 ]; then
  bigdb="synthetic-$big.sqlite"
  [ -s "$bigdb" ] || "$bin/trct" demo-db "$bigdb" --contracts "$big" --seed 7 >/dev/null
  measure bigprint "$bin/trct" print --db "$bigdb" --timings --out big.pdf
  measure bigjobs "$bin/trct" print --db "$bigdb" --timings --out big-jobs.pdf --jobs "$jobs"
  cmp -s big.pdf big-jobs.pdf || echo "bench.sh: --jobs $jobs gave another document than one job at $big" >&2
  rm -f big.pdf big-jobs.pdf
fi

# Same output for any --jobs, and --split the same pages as --out.
same_jobs=yes; same_split=yes
cmp -s batch.pdf batch-jobs.pdf || same_jobs=no
[ "$two_cores" = 1 ] && { cmp -s 2c-batch.pdf batch.pdf && cmp -s 2c-batch-jobs.pdf batch.pdf || same_jobs=no; }
split_matches split-1 batch.pdf || same_split=no
rm -rf ./split-* ./2c-split-*
pages=$(pdfinfo batch.pdf 2>/dev/null | awk '/^Pages:/ {print $2}')

# report PREFIX TITLE JOBS CORES
report() {
  local p="$1" title="$2" j="$3" c="$4"
  local read k1 kc w f1 fc
  read=$(median "${p}readfloor" 1)
  k1=$(floor_part "${p}compress1" 4); w=$(floor_part "${p}compress1" 5); kc=$(floor_part "${p}compressc" 4)
  f1=$(floor_of 1 "$read" "$k1" "$k1" "$w"); fc=$(floor_of "$c" "$read" "$k1" "$kc" "$w")
  echo
  echo "$title: N = $n contracts, $pages pages, medians of $runs runs"
  printf '  %-40s %9s %9s %12s\n' "" "wall s" "peak MiB" "summed RSS"
  local name label
  for name in print jobs split log reportlab pdfkit; do
    case $name in
      print) label="trct print --out (one job)";; jobs) label="trct print --out --jobs $j";;
      split) label="trct print --split --jobs $j";; log) label="one job with the calculation log";;
      reportlab) label="peer: Python + ReportLab";; pdfkit) label="peer: Node + pdfkit";;
    esac
    local key="$p$name"
    [ -s "$key.runs" ] || continue  # the log and pdfkit run on every core only
    printf '  %-40s %s %s    %s\n' "$label" "$(num "$(median "$key" 1)")" "$(num "$(mib "$(median "$key" 2)")" 1)" \
      "$(num "$(mib "$(median "$key" 3)")" 1)"
  done
  printf '  %-40s %s   (read %.2f, compress %.2f on 1 thread / %.2f on %s, write %.2f)\n' "floor on 1 core" \
    "$(num "$f1")" "$read" "$k1" "$kc" "$j" "$w"
  printf '  %-40s %s\n' "floor on $c cores" "$(num "$fc")"
  printf '  parts of the one-job print: Imprimir %s s (queries %s s, page model %s s, waiting for the drawing %s s,\n' \
    "$(part "${p}print" Imprimir)" "$(part "${p}print" 'consultas e seus conjuntos de dados')" \
    "$(part "${p}print" 'modelo das páginas')" "$(part "${p}print" 'espera pelo desenho')"
  printf '    line items, log and the rest %s s), PDF drawing %s s on its thread\n' \
    "$(part "${p}print" 'itens, log e o resto')" "$(part "${p}print" 'desenho do PDF')"
  printf '  print / floor: one job %.2f (1 core), --jobs %.2f (%s cores)\n' \
    "$(ratio "$(median "${p}print" 1)" "$f1")" "$(ratio "$(median "${p}jobs" 1)" "$fc")" "$c"
}

report "" "All $jobs cores" "$jobs" "$jobs"
[ "$two_cores" = 1 ] && report "2c-" "Pinned to two cores (taskset -c 0,1)" 2 2
if [ -s pgprint.runs ]; then
  echo
  printf 'PostgreSQL on loopback, one job: %.2f s against SQLite %.2f s; queries %s s against %s s\n' \
    "$(median pgprint 1)" "$(median sqprint 1)" "$(part pgprint 'consultas e seus conjuntos de dados')" \
    "$(part sqprint 'consultas e seus conjuntos de dados')"
fi
if [ -s bigprint.runs ]; then
  echo
  printf '%s contracts, one run: one job %.2f s, %.1f MiB; --jobs %s %.2f s, %.1f MiB (resident sizes summed %.1f MiB)\n' \
    "$big" "$(median bigprint 1)" "$(mib "$(median bigprint 2)")" "$jobs" "$(median bigjobs 1)" \
    "$(mib "$(median bigjobs 2)")" "$(mib "$(median bigjobs 3)")"
fi

rl=$(median reportlab 1); rl2=$(median 2c-reportlab 1)
echo
echo "Goals (measured / goal):"
goal "all cores: --jobs $jobs / peer" "$(ratio "$(median jobs 1)" "$rl")" 0.25
goal "all cores: one job / peer" "$(ratio "$(median print 1)" "$rl")" 0.5
goal "all cores: --jobs $jobs peak (proportional sizes summed)" "$(mib "$(median jobs 2)")" 250 " MiB"
goal "all cores: --split / --out at --jobs $jobs" "$(ratio "$(median split 1)" "$(median jobs 1)")" 1.1
if [ "$two_cores" = 1 ]; then
  goal "two cores: one job / peer" "$(ratio "$(median 2c-print 1)" "$rl2")" 0.6
  goal "two cores: --jobs 2 / peer" "$(ratio "$(median 2c-jobs 1)" "$rl2")" 0.45
  goal "two cores: --split / --out at --jobs 2" "$(ratio "$(median 2c-split 1)" "$(median 2c-jobs 1)")" 1.1
fi
goal "the log: one job with / without" "$(ratio "$(median log 1)" "$(median print 1)")" 1.15
goal "the log: peak" "$(mib "$(median log 2)")" 200 " MiB"
goal "PostgreSQL / SQLite, one job" "$( [ -s pgprint.runs ] && ratio "$(median pgprint 1)" "$(median sqprint 1)" || echo -)" 1.5
if [ "$big" != 0 ]; then
  goal "$big contracts: peak, one job" "$(mib "$(median bigprint 2)")" 250 " MiB"
  goal "$big contracts: peak, --jobs $jobs (proportional)" "$(mib "$(median bigjobs 2)")" 250 " MiB"
  goal "$n → $big contracts: time, one job" "$(ratio "$(median bigprint 1)" "$(median print 1)")" \
    "$(echo "scale = 2; 10.5 * $big / $n / 10" | bc -l)"
fi
printf '  %-58s %10s\n' "the same bytes for any --jobs" "$same_jobs"
printf '  %-58s %10s\n' "--split: the same pages as --out" "$same_split"
[ "$same_jobs" = yes ] && [ "$same_split" = yes ] || misses=$((misses + 1))
echo
echo "ratios are trct / the other, from the same run; the peer prints one page per contract, trct the copies"
echo "(pCopias, 2) and the statement of every contract; goals missed: $misses"
