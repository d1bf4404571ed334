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
  poppler-utils libpng-dev
  libcpp-httplib-dev chromium
  time bc
  clang libclang-rt-14-dev
  strace util-linux
  dpkg-dev file
)
# The panel's browser test runs node with npm; a node already on the machine
# (from another source than Debian) is used as it is.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
