#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: it only
# calls apt-get when something is missing.
set -euo pipefail
# shellcheck source=scripts/packages.sh
source "$(dirname "$0")/packages.sh"

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libplist-dev zlib1g-dev libcairo2-dev libpng-dev libtiff-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-mesa0 libgl1-mesa-dri libgles2 libegl1
  fonts-dejavu-core flite1-dev
  desktop-file-utils appstream dpkg-dev
  pocketsphinx pocketsphinx-en-us
)

# The sanitizer and libFuzzer runtimes of the clang that is installed: libclang-rt-<major>-dev, or, where
# the release has no package of that name, the newest libclang-rt-N-dev it offers.
clangRuntime() {
  local major
  major=$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  if [ -n "$major" ]; then
    if installed "libclang-rt-$major-dev" || apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
      echo "libclang-rt-$major-dev"
      return
    fi
  fi
  apt-cache search --names-only '^libclang-rt-[0-9]+-dev$' | cut -d' ' -f1 | sort -V | tail -n 1
}

install "${packages[@]}"
runtime=$(clangRuntime)
if [ -z "$runtime" ]; then
  echo "install-deps: no libclang-rt-N-dev package found for $(clang --version | head -n 1)" >&2
  exit 1
fi
install "$runtime"
