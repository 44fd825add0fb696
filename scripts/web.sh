#!/usr/bin/env bash
# Grinwell in the browser: builds the game to WebAssembly with Debian's emscripten
# and serves the page on this machine.
#   scripts/web.sh            build, then serve at http://127.0.0.1:8080/ (PORT=N: another port)
#   scripts/web.sh --build    build only (the site lands in build/web/game/site)
# JOBS=N caps the parallel compiles (default: every core).
#   scripts/web.sh --test     build, then play it in headless Chromium (web/test)
# The libraries are built once from Debian's source packages into build/web/deps
# (web/deps.sh); the asset pack comes from the native generator.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=serve
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --test) mode=test ;;
  *)
    echo "usage: scripts/web.sh [--build | --test]" >&2
    exit 2
    ;;
esac
port=${PORT:-8080}
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -gt 65535 ]; then
  echo "web: PORT must be a port number, not \"$port\"" >&2
  exit 2
fi

# shellcheck source=scripts/packages.sh
source scripts/packages.sh

# --- packages: the native build (asset generator, header-only libraries) and the web tools ---
scripts/install-deps.sh
install emscripten chromium dpkg-dev bzip2 xz-utils gzip brotli

# Source packages need a deb-src entry: one beside each Debian entry of the system's sources.
if [ -z "$(apt-cache showsrc zlib 2>/dev/null | head -n 1)" ]; then
  list=/etc/apt/sources.list.d/grinwell-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | asRoot tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/grinwell-src.list
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list | asRoot tee "$list" >/dev/null
  else
    echo "web: no Debian apt source found to add a deb-src entry beside" >&2
    exit 1
  fi
  echo "web: added $list for the source packages"
  asRoot apt-get update -q
fi

# Debian's emcc finds its JS tools (acorn) only here.
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# --- the test's node packages (versions pinned in web/package-lock.json) ---
if [ "$mode" = test ]; then
  if ! cmp -s web/package-lock.json web/node_modules/.grinwell-lock.json 2>/dev/null; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.grinwell-lock.json)
  fi
fi

# --- libraries, asset pack, game ---
web/deps.sh "$root/build/web/deps"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target grinwell_assets
assets=$root/build/release/bin/assets

game=$root/build/web/game
# node 20 runs the generated JS only without its experimental fetch.
emcmake cmake -S . -B "$game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
  -DGRINWELL_WERROR=ON -DGRINWELL_BUILD_TESTS=OFF -DGRINWELL_BUILD_BENCH=OFF -DGRINWELL_WEB_PREFIX="$root/build/web/deps/prefix" \
  -DGRINWELL_WEB_ASSETS="$assets" >/dev/null
cmake --build "$game" -j "$jobs" --target grinwell_web
site=$game/site
node web/site.mjs "$game/out" "$root/build/release/bin/icons/web" parents/index.html "$site"
echo "web: the page is in $site"

case $mode in
  build) ;;
  test)
    GRINWELL_WEB_SITE=$site GRINWELL_WEB_OUT=$root/build/web/test node --test --test-concurrency=1 web/test/*.test.mjs
    ;;
  serve)
    exec node web/serve.mjs "$site" "$port"
    ;;
esac
