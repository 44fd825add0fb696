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
  echo "# a short look at the game without a display: title, patients, first treatment room"
  echo "wait 120"
  echo "screenshot $out/1-title.png"
  echo "tap 384 268"
  echo "wait 60"
  echo "screenshot $out/2-patients.png"
  echo "tap 384 500"
  echo "wait 150"
  echo "screenshot $out/3-treatment.png"
} > "$script"
"$bin" --headless --frames 340 --script "$script" --log "$out/game.log" "$@"
echo "No display found: ran headless. Screenshots are in $out/ (log: $out/game.log)."
