// The whole game played headless — title, patient choice, every treatment
// room, the tongue room, the studio and home: the demo's tour, the path the
// end-to-end tests walk — by the real binary, once drawing only the frames its
// screenshots read (the headless default) and once drawing every frame, side
// by side in one run. Reported per mode: frames per wall second and how many
// times faster than real time (60 frames a second) the game plays. Target:
// ≥ 20× real time in shots mode on one core (run under `taskset -c 0`).
// Drawing every frame it also reports its longest frame against its median
// one (GPU work finished each frame; target ≤ 3× on two cores), and apart,
// how long the game takes from being started to the end of its first title
// frame (target < 150 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/tour/tour.h"
#include "support/game_process.h"

namespace {

constexpr double kRealTimeFps = 60;

/// Frames the tour plays (its last command's frame and the one after it).
unsigned tourFrames() {
  std::string error;
  std::optional<grinwell::Script> script =
      grinwell::parseScript(grinwell::tour::wholeGameScript(""), "tour", error);
  return script ? script->lastFrame() + 1 : 0;
}

int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// The frame ends a run wrote with --frame-times (steady clock, nanoseconds).
std::vector<int64_t> readFrameEnds(const std::filesystem::path& file) {
  std::vector<int64_t> ends;
  std::ifstream in(file);
  for (int64_t end = 0; in >> end;) ends.push_back(end);
  return ends;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

/// Runs the binary with args, stdout and stderr to /dev/null; true when it exits with 0.
bool runQuietly(const std::vector<std::string>& args) {
  return gwbench::runGameQuietly(GRINWELL_BIN_PATH, args).ok;
}

void BM_WholeGame(benchmark::State& state, const char* mode) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "opengles2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const unsigned frames = tourFrames();
  const std::filesystem::path writable =
      std::filesystem::temp_directory_path() / "grinwell-playthrough-bench";
  const std::vector<std::string> args = {"--headless", "--demo", "--seed",     "7",
                                         "--draw",     mode,     "--writable", writable.string()};
  const std::filesystem::path times = writable.string() + "-frames.txt";
  std::vector<std::string> run_args = args;
  if (std::string(mode) == "all") run_args.insert(run_args.end(), {"--frame-times", times.string()});
  double seconds = 0;
  double longest_ms = 0, median_ms = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(writable);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = runQuietly(run_args);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok || frames == 0) {
      state.SkipWithError("the game did not play the tour through");
      break;
    }
    state.SetIterationTime(took.count());
    seconds += took.count();
    // Frame 0 holds the start; the spread is over the frames after it.
    const std::vector<int64_t> ends = readFrameEnds(times);
    std::vector<double> frame_ms;
    for (size_t i = 1; i < ends.size(); ++i) frame_ms.push_back((ends[i] - ends[i - 1]) / 1e6);
    if (!frame_ms.empty()) {
      longest_ms = std::max(longest_ms, *std::max_element(frame_ms.begin(), frame_ms.end()));
      median_ms = median(frame_ms);
    }
  }
  std::filesystem::remove_all(writable);
  std::filesystem::remove(times);
  if (seconds <= 0) return;
  if (median_ms > 0) {
    state.counters["median_frame_ms"] = median_ms;
    state.counters["longest_frame_ms"] = longest_ms;
    state.counters["longest_over_median"] = longest_ms / median_ms;
  }
  const double fps = frames * static_cast<double>(state.iterations()) / seconds;
  state.counters["frames"] = frames;
  state.counters["fps"] = fps;
  state.counters["x_realtime"] = fps / kRealTimeFps;
}

}  // namespace

/// From the spawn of the binary to the end of its first frame, the title drawn (its GPU work finished).
void BM_FirstTitleFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "opengles2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path writable =
      std::filesystem::temp_directory_path() / "grinwell-first-frame-bench";
  const std::filesystem::path times = writable.string() + "-frames.txt";
  const std::vector<std::string> args = {
      "--headless",      "--frames",      "1",           "--draw", "all", "--seed", "7", "--writable",
      writable.string(), "--frame-times", times.string()};
  std::vector<double> first_ms;
  for (auto _ : state) {
    std::filesystem::remove(times);
    const int64_t start = steadyNanoseconds();
    const bool ok = runQuietly(args);
    const std::vector<int64_t> ends = readFrameEnds(times);
    if (!ok || ends.empty()) {
      state.SkipWithError("the game did not draw its first frame");
      break;
    }
    first_ms.push_back((ends.front() - start) / 1e6);
    state.SetIterationTime(first_ms.back() / 1e3);
  }
  std::filesystem::remove_all(writable);
  std::filesystem::remove(times);
  if (first_ms.empty()) return;
  state.counters["first_frame_ms_median"] = median(first_ms);
  state.counters["first_frame_ms_max"] = *std::max_element(first_ms.begin(), first_ms.end());
}

BENCHMARK_CAPTURE(BM_WholeGame, shots, "shots")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WholeGame, all, "all")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(BM_FirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
