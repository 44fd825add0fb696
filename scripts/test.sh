#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# every test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
. scripts/build-folder.sh
restartOldBuildFolder build/debug-asan
cmake --preset debug-asan
cmake --build --preset debug-asan -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengles2 SDL_AUDIODRIVER=dummy
# Twice as many tests as cores: a scene test spends part of its time starting its game process and
# waiting for its files to reach the disk, and the other core would idle meanwhile.
ctest --preset debug-asan -j "$((jobs * 2))" "$@"
# Bounded fuzz run of the file loaders (clang build in build/fuzz).
FUZZ_SECONDS=${FUZZ_SECONDS:-32} scripts/fuzz.sh
