#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages.
set -euo pipefail
packages=(
  g++ cmake make pkg-config binutils
  libsqlite3-dev sqlite3
  libpq-dev postgresql
  nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev
  libcairo2-dev libpango1.0-dev libharfbuzz-dev libdeflate-dev libfontconfig-dev fonts-dejavu-core
  poppler-utils libpng-dev libjemalloc-dev
  libcpp-httplib-dev chromium
  time bc curl
  clang libclang-rt-14-dev
  strace util-linux
  locales clang-format
  dpkg-dev file
)
# The panel's browser test runs node with npm; a node already on the machine
# (from another source than Debian) is used as it is.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
# The tests run under LC_ALL=pt_BR.UTF-8 (a Brazilian clerk's locale), so
# that no number or date depends on the C locale; it is generated when the
# machine lacks it.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  $SUDO localedef -i pt_BR -c -f UTF-8 -A /usr/share/locale/locale.alias pt_BR.UTF-8
fi
