#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display exists, otherwise the
# demo's headless run, which writes a screenshot of every step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release
cmake --build --preset release -j "$jobs" --target grinwell
bin=build/release/bin/grinwell

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi

# No display: the demo plays the whole game headless, a screenshot after every step.
out="$PWD/build/release/headless-play"
rm -rf "$out/demo"
mkdir -p "$out"
"$bin" --demo --headless --writable "$out" --log "$out/game.log" "$@"
echo "No display found: the demo played headless. Screenshots are in $out/demo/ (log: $out/game.log)."
