#!/bin/sh
# Installs the Debian packages that building, testing and the demo need.
# As root it runs apt-get; otherwise it prints the exact command and fails.
set -e
PACKAGES="g++ clang libclang-rt-14-dev cmake make ninja-build pkg-config libncurses-dev googletest libgtest-dev libgmock-dev libbenchmark-dev tmux libcairo2-dev libpango1.0-dev libarchive-dev zlib1g-dev fonts-dejavu-core poppler-utils zip unzip arc jlha-utils dpkg-dev file man-db groff-base mandoc"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q $missing
else
  echo "These packages are missing. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
