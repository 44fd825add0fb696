#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang, build/fuzz) and runs
# each one, seeded from tests/data, within one shared budget of fuzzing time:
# FUZZ_SECONDS (default 60) in all, split evenly across the targets run. A
# fuzzer uses one core: the targets run side by side, as many as there are cores.
# FUZZ_TARGETS (default: all) picks targets by name, e.g. for a long run of one:
#   FUZZ_SECONDS=600 FUZZ_TARGETS=image_loader scripts/fuzz.sh
# A finding fails the run (the other targets still get their turn); its input
# is kept in build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
# target: seed files (relative to the data folder) and the longest input worth trying.
declare -A seeds=(
  [particle_loader]="particles/*.plist"
  [image_loader]="fuzz/images/* hostile/*.png hostile/*.gif particles/*.png"
  [audio_decoder]="fuzz/sounds/* hostile/*.m4a hostile/*.wav"
  [script_parser]="fuzz/scripts/* hostile/*.script"
)
declare -A max_len=([particle_loader]=65536 [image_loader]=65536 [audio_decoder]=32768 [script_parser]=4096)
all_targets="particle_loader image_loader audio_decoder script_parser"
targets=${FUZZ_TARGETS:-$all_targets}

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz: FUZZ_SECONDS must be a whole number of seconds, got \"$seconds\"" >&2
  exit 2
fi
for t in $targets; do
  if [ -z "${seeds[$t]+set}" ]; then
    echo "fuzz: unknown target \"$t\" (known: $all_targets)" >&2
    exit 2
  fi
done
if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang/clang++ not found (scripts/install-deps.sh installs clang)" >&2
  exit 1
fi
data=${GRINWELL_TESTDATA:-tests/data}
if [ ! -d "$data/particles" ] || [ ! -d "$data/fuzz" ]; then
  echo "fuzz: seed corpora not found under $data (set GRINWELL_TESTDATA)" >&2
  exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
. scripts/build-folder.sh
restartOldBuildFolder build/fuzz
cmake --preset fuzz >/dev/null
build_targets=()
for t in $targets; do build_targets+=(--target "${t}_fuzz"); done
cmake --build --preset fuzz -j "$jobs" "${build_targets[@]}"

count=$(wc -w <<<"$targets")
share=$((seconds / count))
[ "$share" -lt 1 ] && share=1

# libFuzzer writes new inputs into the first corpus folder: the seeds are copied, never used in place.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One target: its seeds, then the run (its output in $work/$t/fuzz.log, its exit code in $work/$t/rc).
fuzz_one() {
  local t=$1
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  for pattern in ${seeds[$t]}; do
    for f in "$data"/$pattern; do
      [ -f "$f" ] && cp "$f" "$work/$t/corpus/"
    done
  done
  if [ "$t" = particle_loader ] && command -v python3 >/dev/null 2>&1; then
    # Binary property-list twins of the XML seeds.
    python3 - "$work/$t/corpus" <<'PY' || echo "fuzz: no binary seeds (python3 plistlib failed)" >&2
import pathlib, plistlib, sys
for path in pathlib.Path(sys.argv[1]).glob("*.plist"):
    with open(path, "rb") as f:
        data = plistlib.load(f)
    with open(path.with_suffix(".bplist"), "wb") as f:
        plistlib.dump(data, f, fmt=plistlib.FMT_BINARY)
PY
  fi
  echo "fuzz: ${t}_fuzz for ${share}s ($(ls "$work/$t/corpus" | wc -l) seeds)"
  local rc=0
  # rss/malloc limits: a few bytes of input must never cost a gigabyte.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0 \
    "build/fuzz/bin/${t}_fuzz" -max_total_time="$share" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
    -max_len="${max_len[$t]}" -artifact_prefix="$work/$t/artifacts/" -print_final_stats=1 \
    "$work/$t/corpus" >"$work/$t/fuzz.log" 2>&1 || rc=$?
  echo "$rc" >"$work/$t/rc"
}

running=0
for t in $targets; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

# What each target found, in order.
status=0
for t in $targets; do
  rc=$(cat "$work/$t/rc" 2>/dev/null || echo 1)
  grep -E "INITED|DONE|^Done|stat::number_of_executed_units|stat::peak_rss_mb" "$work/$t/fuzz.log" || true
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$work/$t/fuzz.log" >&2
    mkdir -p "build/fuzz/crashes/$t" && cp "$work/$t"/artifacts/* "build/fuzz/crashes/$t/" 2>/dev/null || true
    echo "fuzz: ${t}_fuzz failed (inputs kept in build/fuzz/crashes/$t)" >&2
    status=$rc
  fi
done
exit "$status"
