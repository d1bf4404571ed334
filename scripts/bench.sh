#!/usr/bin/env bash
# The batch benchmark. For each N (default 1000 and 10000) a synthetic
# database of N simulated terminations, and, medians of RUNS runs (default 3),
# the wall time and peak memory of
#   print       trct print --out batch.pdf                 (one job: the run, pages drawn beside it)
#   print+log   the same with the calculation log (pGerarLog=1)
#   jobs        trct print --out batch.pdf --jobs JOBS      (pages drawn on JOBS threads)
#   split       trct print --split DIR --jobs JOBS          (one PDF per contract)
#   postgres    trct print --out batch-pg.pdf (one job) on the PostgreSQL database that PG_URI names,
#               loaded with the same N (only when PG_URI is set; the database is replaced)
#   read floor  bench/read_floor: the contract list and the four queries, read with sqlite3 alone
#   draw floor  bench/draw_floor: the same pages of text drawn with cairo and pango alone
#   reportlab   the hand-written peer in Python with ReportLab, on the same database
#   pdfkit      the hand-written peer in Node with pdfkit, on the same database
# then the print's parts as `trct print --timings` reports them, and the
# ratios: print to floor (read + draw), N to the first N, jobs and split
# to one job, and trct to each peer (time and memory).
#
#   scripts/bench.sh [N...]      BUILD_DIR=build-release RUNS=3 JOBS=$(nproc) WORK_DIR=/tmp/trct-bench
#                                PEERS=0 leaves the peers out; PG_URI=postgresql://... adds the print on PostgreSQL
# Builds BUILD_DIR (Release) first unless it holds the programs already; sets
# the peers up in WORK_DIR the first time (python3-reportlab from Debian,
# pdfkit and better-sqlite3@12 from the npm registry).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-release}"
runs="${RUNS:-3}"
jobs="${JOBS:-$(nproc)}"
work="${WORK_DIR:-${TMPDIR:-/tmp}/trct-bench}"
peers_dir="$root/../shared/peers"
[ -d "$peers_dir" ] || peers_dir="${PEERS_DIR:-}"
want_peers="${PEERS:-1}"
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

# The peers, set up once in the work folder.
reportlab=""; pdfkit=""
if [ "$want_peers" = 1 ] && [ -n "$peers_dir" ] && [ -d "$peers_dir" ]; then
  if ! /usr/bin/python3 -c 'import reportlab' 2>/dev/null; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y python3-reportlab >/dev/null
  fi
  /usr/bin/python3 -c 'import reportlab' 2>/dev/null && reportlab="$peers_dir/python-reportlab/print.py"
  if command -v node >/dev/null && command -v npm >/dev/null; then
    if [ ! -d node-pdfkit/node_modules ]; then
      rm -rf node-pdfkit && cp -r "$peers_dir/node-pdfkit" node-pdfkit
      (cd node-pdfkit && npm install --no-audit --no-fund >/dev/null 2>&1) || rm -rf node-pdfkit/node_modules
    fi
    [ -d node-pdfkit/node_modules ] && pdfkit="$work/node-pdfkit/print.js"
  fi
  [ -n "$reportlab" ] || echo "bench.sh: the ReportLab peer is left out (python3-reportlab missing)" >&2
  [ -n "$pdfkit" ] || echo "bench.sh: the pdfkit peer is left out (node, npm or its packages missing)" >&2
fi

# measure NAME COMMAND...: one run; appends "seconds kilobytes" to NAME.runs.
measure() {
  local name="$1"; shift
  /usr/bin/time -f "%e %M" -o "$name.time" "$@" >"$name.out" 2>"$name.err" || {
    echo "bench.sh: $name failed:" >&2; cat "$name.err" >&2; exit 1; }
  cat "$name.time" >>"$name.runs"
}
# median NAME COLUMN: the median of a column (1 seconds, 2 kilobytes) of NAME.runs; "-" when not run.
median() {
  [ -s "$1.runs" ] || { echo "-"; return; }
  sort -g -k"$2","$2" "$1.runs" | awk -v c="$2" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'
}
mib() { [ "$1" = "-" ] && echo "-" || echo "$1 / 1024" | bc -l; }
ratio() { { [ "$1" = "-" ] || [ "$2" = "-" ]; } && echo "-" || echo "$1 / $2" | bc -l; }
# part LABEL: the median of a part of `trct print --timings`.
part() { grep -h 'tempos:' print.err.* | sed -E "s/.*$1 ([0-9.]+) s.*/\1/" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
num() { if [ "$1" = "-" ]; then printf '%9s' "-"; else printf "%9.${2:-2}f" "$1"; fi; }

declare -A summary
first_n=""; first_print=""
for n in "${sizes[@]}"; do
  rm -f ./*.runs ./*.err.*
  db="synthetic-$n.sqlite"
  start=$(date +%s.%N)
  "$bin/trct" demo-db "$db" --contracts "$n"
  gen=$(echo "$(date +%s.%N) - $start" | bc)
  [ -n "${PG_URI:-}" ] && "$bin/trct" demo-db "$PG_URI" --contracts "$n" --force
  "$bin/trct" print --db "$db" --out batch.txt 2>/dev/null   # the text the draw floor draws
  # The peers read the same three tables, copied with the column names as
  # they spell them (the Node peer reads columns by their declared names).
  peerdb="peers-$n.sqlite"
  rm -f "$peerdb"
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
  for ((r = 1; r <= runs; r++)); do
    measure print "$bin/trct" print --db "$db" --out batch.pdf --timings
    cp print.err "print.err.$r"
    measure printlog "$bin/trct" print --db "$db" --out batch-log.pdf --param pGerarLog=1
    measure jobs "$bin/trct" print --db "$db" --out batch-jobs.pdf --jobs "$jobs"
    rm -rf split && measure split "$bin/trct" print --db "$db" --split split --jobs "$jobs"
    if [ -n "${PG_URI:-}" ]; then measure postgres "$bin/trct" print --db "$PG_URI" --out batch-pg.pdf; fi
    measure readfloor "$bin/read_floor" "$db"
    measure drawfloor "$bin/draw_floor" batch.txt floor.pdf
    if [ -n "$reportlab" ]; then measure reportlab /usr/bin/python3 "$reportlab" "$peerdb" reportlab.pdf; fi
    if [ -n "$pdfkit" ]; then measure pdfkit node "$pdfkit" "$peerdb" pdfkit.pdf; fi
  done
  cmp -s batch.pdf batch-jobs.pdf || echo "bench.sh: --jobs $jobs gave another document than one job" >&2
  if [ -n "${PG_URI:-}" ]; then
    cmp -s batch.pdf batch-pg.pdf || echo "bench.sh: PostgreSQL gave another document than SQLite" >&2
  fi
  pages=$(pdfinfo batch.pdf 2>/dev/null | awk '/^Pages:/ {print $2}')
  floorpages=$(awk '{print $1}' drawfloor.out)
  [ "${pages:-0}" = "$floorpages" ] || echo "bench.sh: the print has ${pages:-?} pages, the draw floor $floorpages" >&2
  p=$(median print 1); pm=$(median print 2)
  floor=$(echo "$(median readfloor 1) + $(median drawfloor 1)" | bc -l)
  [ -z "$first_n" ] && { first_n=$n; first_print=$p; }
  echo
  echo "N = $n contracts: $pages pages, ${gen} s to generate; medians of $runs runs; JOBS = $jobs"
  printf '  %-34s %9s %9s\n' "" "wall s" "peak MiB"
  for name in print printlog jobs split postgres readfloor drawfloor reportlab pdfkit; do
    case $name in
      print) label="trct print --out (one job)";; printlog) label="  the same with the log";;
      jobs) label="trct print --jobs $jobs";; split) label="trct print --split --jobs $jobs";;
      postgres) label="trct print on PostgreSQL";;
      readfloor) label="read floor";; drawfloor) label="draw floor";;
      reportlab) label="peer: Python + ReportLab";; pdfkit) label="peer: Node + pdfkit";;
    esac
    printf '  %-34s %s %s\n' "$label" "$(num "$(median $name 1)")" "$(num "$(mib "$(median $name 2)")" 1)"
  done
  echo "  parts of the one-job print (trct print --timings): contract list $(part 'lista de contratos') s; Imprimir $(part 'Imprimir') s:"
  echo "    queries and their datasets $(part 'consultas e seus conjuntos de dados') s, page model $(part 'modelo das páginas') s," \
       "waiting for the drawing $(part 'espera pelo desenho') s, line items, log and the rest $(part 'itens, log e o resto') s;"
  echo "    PDF drawing $(part 'desenho do PDF') s on its thread beside the run; rest of the output $(part 'saída') s;" \
       "the log costs print+log - print"
  printf '  ratios: print / floor %.2f' "$(ratio "$p" "$floor")"
  [ "$n" != "$first_n" ] && printf ', print N=%s / N=%s %.2f' "$n" "$first_n" "$(ratio "$p" "$first_print")"
  printf ', one job / --jobs %.2f, one job / --split %.2f' "$(ratio "$p" "$(median jobs 1)")" "$(ratio "$p" "$(median split 1)")"
  [ -n "${PG_URI:-}" ] && printf ', PostgreSQL / SQLite %.2f (goal 1.5)' "$(ratio "$(median postgres 1)" "$p")"
  echo
  for peer in reportlab pdfkit; do
    t=$(median $peer 1); m=$(median $peer 2)
    [ "$t" = "-" ] && continue
    printf '  against %-9s time %.2f (--jobs %.2f, --split %.2f), memory %.2f\n' "$peer:" "$(ratio "$p" "$t")" \
      "$(ratio "$(median jobs 1)" "$t")" "$(ratio "$(median split 1)" "$t")" "$(ratio "$pm" "$m")"
  done
done
echo
echo "ratios are trct / the other; floor = read floor + draw floor; pages: trct prints the copies (pCopias, 2) and"
echo "the statement of every contract, the peers one page per contract; the peers read a copy of the database's"
echo "three tables they use (the same rows), with the column names as they spell them"
