#!/usr/bin/env bash
# Interrupted prints, many rounds: a print of N contracts (default 2000) to a
# PDF with its calculation log is sent SIGINT, SIGTERM, SIGHUP or SIGKILL at a
# random moment of its run; each round then checks that the PDF and the log
# are either both the previous files, byte for byte, or both the complete new
# ones (the same bytes as an uninterrupted print), that the exit status says
# which (0, or 128 + the signal), and that nothing else is left in the folder.
# SIGKILL cannot be caught: after it each file must be whole, old or new.
#
#   scripts/interrupt-rounds.sh [ROUNDS]     BUILD_DIR=build CONTRACTS=2000 WORK_DIR=/tmp/trct-interrupt
#
# Prints one line per round and a summary; exits 1 when any round failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
trct="${BUILD_DIR:-$root/build}/bin/trct"
rounds="${1:-50}"
contracts="${CONTRACTS:-2000}"
work="${WORK_DIR:-${TMPDIR:-/tmp}/trct-interrupt}"
log=TermoRescisaoTRCT_Log.txt

rm -rf "$work"
mkdir -p "$work/ref" "$work/run" "$work/previous"
printf 'previous pdf' >"$work/previous/big.pdf"
printf 'previous log' >"$work/previous/$log"
"$trct" demo-db "$work/big.sqlite" --contracts "$contracts" >/dev/null
cd "$work/ref"
start=$(date +%s.%N)
"$trct" print --db ../big.sqlite --out big.pdf --param pGerarLog=1 >/dev/null 2>&1 </dev/null
length=$(echo "$(date +%s.%N) - $start" | bc)
echo "an uninterrupted print takes ${length} s; signals come between 0 and $(echo "$length * 1.1" | bc) s"

# previous (the bytes of ../previous/FILE), new (the same bytes as the
# uninterrupted print) or bad.
file_state() {
  if cmp -s "$1" "../previous/$1"; then echo previous
  elif cmp -s "$1" "../ref/$1"; then echo new
  else echo bad
  fi
}

cd "$work/run"
failed=0 stopped=0 finished=0 killed=0
for round in $(seq 1 "$rounds"); do
  find . -mindepth 1 -delete
  cp ../previous/big.pdf ../previous/"$log" .
  signal=$(shuf -n1 -e INT TERM HUP KILL)
  delay=$(awk -v r="$RANDOM" -v l="$length" 'BEGIN { printf "%.2f", r / 32767 * l * 1.1 }')
  "$trct" print --db ../big.sqlite --out big.pdf --param pGerarLog=1 >/dev/null 2>err.txt </dev/null &
  pid=$!
  sleep "$delay"
  kill -s "$signal" "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  pdf=$(file_state big.pdf)
  logged=$(file_state "$log")
  state=$pdf
  [ "$pdf" = "$logged" ] || state="mixed (PDF $pdf, log $logged)"
  extra=$(ls -A | grep -v -x -e big.pdf -e "$log" -e err.txt | tr '\n' ' ' || true)
  verdict=ok
  case "$state/$status" in
    new/0) finished=$((finished + 1)) ;;
    previous/130 | previous/143 | previous/129) stopped=$((stopped + 1)) ;;
    previous/137 | new/137 | mixed*/137)
      # SIGKILL cannot be caught: between the log's rename and the PDF's the
      # two may differ, but each is whole.
      case "$pdf$logged" in *bad*) verdict=FAILED ;; *) killed=$((killed + 1)) ;; esac ;;
    *) verdict=FAILED ;;
  esac
  [ -z "$extra" ] || verdict=FAILED
  [ "$verdict" = ok ] || failed=$((failed + 1))
  echo "round $round: SIG$signal at $delay s: exit $status, files $state${extra:+, left: $extra} $verdict"
done
echo "rounds: $rounds; stopped with the previous files: $stopped; killed, each file whole: $killed;" \
  "finished with the new files: $finished; failed: $failed"
[ "$failed" -eq 0 ]
