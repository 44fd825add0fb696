#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a
# bounded time (FUZZ_SECONDS, default 60), seeded with the test corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang/clang++ not found (scripts/install-deps.sh installs clang)" >&2
  exit 1
fi
corpus_src=${GRINWELL_TESTDATA:-tests/data}
if [ ! -d "$corpus_src/particles" ]; then
  echo "fuzz: particle corpus not found (set GRINWELL_TESTDATA)" >&2
  exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGRINWELL_BUILD_FUZZ=ON -DGRINWELL_BUILD_TESTS=OFF -DGRINWELL_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target particle_loader_fuzz

# libFuzzer writes new inputs into the first corpus folder: keep the seeds read-only.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
cp "$corpus_src"/particles/*.plist "$work/corpus/"
# Binary property-list twins of the seeds, when python3 is there to write them.
if command -v python3 >/dev/null 2>&1; then
  python3 - "$work/corpus" <<'PY' || echo "fuzz: no binary seeds (python3 plistlib failed)" >&2
import pathlib, plistlib, sys
for path in pathlib.Path(sys.argv[1]).glob("*.plist"):
    with open(path, "rb") as f:
        data = plistlib.load(f)
    with open(path.with_suffix(".bplist"), "wb") as f:
        plistlib.dump(data, f, fmt=plistlib.FMT_BINARY)
PY
fi
echo "fuzz: particle_loader_fuzz for ${seconds}s"
status=0
ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0 \
  build/fuzz/bin/particle_loader_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" >"$work/fuzz.log" 2>&1 ||
  status=$?
grep -E "INITED|DONE|^Done|stat::" "$work/fuzz.log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/fuzz.log" >&2
  mkdir -p build/fuzz/crashes && cp "$work"/artifacts/* build/fuzz/crashes/ 2>/dev/null || true
  echo "fuzz: particle_loader_fuzz failed (inputs kept in build/fuzz/crashes)" >&2
  exit "$status"
fi
