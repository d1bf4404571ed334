#!/usr/bin/env bash
# Checks the layering of the source tree: each folder includes only the
# folders below it (README, "Architecture"), and no include names a file
# that does not exist. Prints every wrong-way include and exits 1 when there
# is one. Run by CTest (LayersIncludeOnlyDownwards) and so by CI.
#
#   app/     may include app/, runtime/, host/
#   plugin/  may include plugin/, report/, host/
#   report/  may include report/, host/
#   runtime/ may include runtime/, host/
#   host/    may include host/
#
# tests/, bench/ and fuzz/ may include anything of the project.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

declare -A allowed=(
  [app]="app runtime host"
  [plugin]="plugin report host"
  [report]="report host"
  [runtime]="runtime host"
  [host]="host"
)

status=0
for layer in "${!allowed[@]}"; do
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      included="${line#*\"}"
      included="${included%%\"*}"
      top="${included%%/*}"
      [ "$top" = "$included" ] && continue  # a header beside it, or a system one in quotes
      case " app plugin report runtime host tests bench fuzz " in
        *" $top "*) ;;
        *) continue ;;  # not one of the project's folders
      esac
      if [[ " ${allowed[$layer]} " != *" $top "* ]]; then
        echo "check-layers: $file includes \"$included\": $layer/ may include only ${allowed[$layer]// /, }" >&2
        status=1
      elif [ ! -f "$included" ] && [ ! -f "${file%/*}/$included" ]; then
        echo "check-layers: $file includes \"$included\", which does not exist" >&2
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
[ "$status" -eq 0 ] && echo "check-layers: every include points down the layers"
exit "$status"
