#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display exists, otherwise a
# short headless run that writes screenshots.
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

out="$PWD/build/release/headless-play"
mkdir -p "$out"
script="$out/tour.script"
{
  echo "# a short look at the game without a display"
  echo "wait 60"
  echo "screenshot $out/frame-060.png"
  echo "wait 120"
  echo "screenshot $out/frame-180.png"
} > "$script"
"$bin" --headless --frames 200 --script "$script" --log "$out/game.log" "$@"
echo "No display found: ran headless. Screenshots are in $out/ (log: $out/game.log)."
