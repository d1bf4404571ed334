#!/usr/bin/env bash
# The installed trct, away from the build tree: `cmake --install` into an
# empty prefix, and the Debian package made by cpack unpacked into an empty
# root (dpkg -x, the files `apt install ./trct_*.deb` puts in place); each
# copy is run from a folder of its own and must print the shipped demo.
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/trct-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

# Runs the program of an installed tree from an empty folder.
check_tree() {
  local trct="$1" where="$2"
  local here="$work/run-$where"
  mkdir -p "$here"
  cd "$here"
  # Found through the relative RPATH, in the tree itself.
  ldd "$trct" | grep -q "libtrcthost.so => $(dirname "$(dirname "$trct")")/" ||
    fail "$where: libtrcthost.so is not the tree's own: $(ldd "$trct" | grep trcthost)"
  "$trct" --version | grep -qx 'trct [0-9][0-9.]*' || fail "$where: --version"
  "$trct" help print | grep -q -- '--out' || fail "$where: help print"
  "$trct" print --out x.pdf 2>/dev/null || fail "$where: print of the demo"
  [ "$(head -c 4 x.pdf)" = "%PDF" ] || fail "$where: x.pdf is no PDF"
  [ "$("$trct" print --out - 2>/dev/null | head -c 4)" = "%PDF" ] || fail "$where: print --out -"
  "$trct" check-db >/dev/null || fail "$where: check-db on the shipped demo"
  cd "$work"
}

DESTDIR="$work/installed" cmake --install "$build" --prefix /usr/local >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }
for f in usr/local/share/man/man1/trct.1 usr/local/share/bash-completion/completions/trct \
         usr/local/share/trct/trct-demo.sqlite usr/local/share/trct/definitions/trct.json; do
  [ -s "$work/installed/$f" ] || fail "cmake --install left out $f"
done
check_tree "$work/installed/usr/local/bin/trct" install

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/package/trct_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in fonts-dejavu-core libsqlite3 libpq; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr/bin/trct" package
echo "package test: $(basename "$deb") installs and prints the demo (depends: $depends)"
