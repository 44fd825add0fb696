#!/usr/bin/env bash
# Builds the release game laid out as Debian lays out games (the binary in /usr/games, its data in
# /usr/share/games/grinwell) and makes its Debian package with CPack:
# build/release/grinwell_<version>-1_<arch>.deb (dependencies from dpkg-shlibdeps).
#   sudo apt install ./build/release/grinwell_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DGRINWELL_INSTALL_DATADIR=share/games/grinwell -DGRINWELL_DESKTOP_EXEC=/usr/games/grinwell
cmake --build --preset release -j "$jobs"
cd build/release
rm -f grinwell_*.deb
cpack -G DEB
ls "$PWD"/grinwell_*.deb
