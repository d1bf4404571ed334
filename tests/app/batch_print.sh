#!/usr/bin/env bash
# A synthetic batch of N contracts printed to a PDF: the run must end with
# status 0 and a complete PDF. In a sanitizer build the program runs under
# the address, leak and undefined-behaviour checkers, which end it with a
# non-zero status on any finding; fontconfig's caches, kept until exit by
# design, are the only allocations the leak checker is told to pass over.
#   batch_print.sh BIN_DIR WORK_DIR N LSAN_SUPPRESSIONS
set -euo pipefail
bin="$1" work="$2" contracts="$3" suppressions="$4"
rm -rf "$work" && mkdir -p "$work" && cd "$work"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
"$bin/trct" demo-db batch.sqlite --contracts "$contracts"
"$bin/trct" print --db batch.sqlite --out batch.pdf --param pGerarLog=1 2>messages.txt >/dev/null
head -c 5 batch.pdf | grep -q '^%PDF-' || { echo "batch.pdf is not a PDF" >&2; exit 1; }
tail -c 6 batch.pdf | grep -q '%%EOF' || { echo "batch.pdf is not complete" >&2; exit 1; }
pages=$(pdfinfo batch.pdf | awk '/^Pages:/ {print $2}')
[ "$pages" -ge "$contracts" ] || { echo "batch.pdf has $pages pages for $contracts contracts" >&2; exit 1; }
echo "printed $contracts contracts on $pages pages"
