#!/usr/bin/env bash
# Every relative link of the repository's Markdown files names a file or
# folder of the repository, so that a clone reads whole: no link reaches
# outside it (../shared/...) or to a file that is not there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
while IFS= read -r -d '' doc; do
  dir="$(dirname "$doc")"
  # [text](target) and ![alt](target); targets with a scheme or only an anchor are not files.
  while IFS= read -r target; do
    target="${target%%#*}"
    [ -z "$target" ] && continue
    case "$target" in *://*|mailto:*) continue ;; esac
    resolved="$(realpath -m "$dir/$target")"
    case "$resolved" in
      "$root"/*) [ -e "$resolved" ] || { echo "${doc#"$root"/}: $target does not exist"; status=1; } ;;
      *) echo "${doc#"$root"/}: $target points outside the repository"; status=1 ;;
    esac
  done < <(grep -o '\]([^)]*)' "$doc" | sed 's/^](\(.*\))$/\1/; s/ .*//')
  # A path into the folder beside the clone, even outside a link, sends the
  # reader where a clone has nothing.
  if grep -n '\.\./shared/' "$doc" >/dev/null; then
    grep -n '\.\./shared/' "$doc" | sed "s|^|${doc#"$root"/}:|; s|\$| (outside the repository)|"
    status=1
  fi
done < <(find "$root" -name '*.md' -not -path "$root/build*" -not -path '*/node_modules/*' -not -path "$root/.git/*" -print0)
exit $status
