// The gallery with many kept drawings, played by the real binary side by side
// with the title in one run: the time to its first frame (the process's whole
// run of two frames, start-up included, as the title's is) and the peak memory
// of the process, as differences from and ratios to the title's. The drawings
// are the studio's own 768 × 1024 background, linked 1,000 times. A second
// case turns twenty pages and reports the peak memory again: thumbnails are
// made only near the view, so it stays flat however far the child goes.
// Targets: the gallery opens in the first frames and stays under 100 MB more
// than the title.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDrawings = 1000;

using Run = gwbench::GameRun;

/// Runs the binary quietly; its wall time and peak resident memory.
Run runGame(const std::vector<std::string>& args) {
  return gwbench::runGameQuietly(GRINWELL_BIN_PATH, args);
}

/// A writable folder with n kept drawings (hard links to one real picture of the drawing's size).
fs::path writableWith(int n) {
  const fs::path dir = fs::temp_directory_path() / ("grinwell-gallery-bench-" + std::to_string(n));
  const fs::path drawings = dir / "drawings";
  char last[16];
  std::snprintf(last, sizeof last, "%04d.png", n);
  std::error_code ec;
  if (fs::is_directory(drawings, ec) && (n == 0 || fs::exists(drawings / last, ec))) return dir;
  fs::remove_all(dir, ec);
  fs::create_directories(drawings, ec);
  const fs::path picture = fs::path(GRINWELL_BIN_PATH).parent_path() / "assets" / "Background_Drawing.png";
  for (int i = 1; i <= n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", i);
    fs::create_hard_link(picture, drawings / name, ec);
    if (ec) fs::copy_file(picture, drawings / name, ec);
  }
  return dir;
}

std::vector<std::string> gameArgs(const char* scene, const fs::path& writable, const std::string& script) {
  std::vector<std::string> args = {"--headless", "--seed",         "7", "--scene", scene,
                                   "--writable", writable.string()};
  if (script.empty()) {
    args.insert(args.end(), {"--frames", "2"});
  } else {
    const fs::path file = writable / "bench.script";
    std::ofstream(file) << script;
    args.insert(args.end(), {"--script", file.string()});
  }
  return args;
}

/// The title and the gallery alternately, each run once an iteration; reports the gallery's against the
/// title's.
void compare(benchmark::State& state, int drawings, const std::string& script) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "opengles2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path writable = writableWith(drawings);
  const fs::path title_writable = writableWith(0);
  double title_s = 0, gallery_s = 0, title_mb = 0, gallery_mb = 0;
  for (auto _ : state) {
    Run title = runGame(gameArgs("StartupScene", title_writable, script));
    Run gallery = runGame(gameArgs("Gallery", writable, script));
    if (!title.ok || !gallery.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(gallery.seconds);
    title_s += title.seconds;
    gallery_s += gallery.seconds;
    title_mb = std::max(title_mb, title.peak_mb);
    gallery_mb = std::max(gallery_mb, gallery.peak_mb);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["drawings"] = drawings;
  state.counters["title_ms"] = 1000 * title_s / n;
  state.counters["gallery_ms"] = 1000 * gallery_s / n;
  state.counters["extra_ms"] = 1000 * (gallery_s - title_s) / n;
  state.counters["time_vs_title"] = gallery_s / title_s;
  state.counters["title_MB"] = title_mb;
  state.counters["gallery_MB"] = gallery_mb;
  state.counters["extra_MB"] = gallery_mb - title_mb;
  state.counters["memory_vs_title"] = gallery_mb / title_mb;
}

void BM_FirstFrame(benchmark::State& state) {
  compare(state, static_cast<int>(state.range(0)), "");
}

void BM_TwentyPagesTurned(benchmark::State& state) {
  std::string script = "wait 3\n";
  for (int i = 0; i < 20; ++i) script += "drag 600 500 300 500 10\nwait 15\n";
  compare(state, kDrawings, script);
}

}  // namespace

BENCHMARK(BM_FirstFrame)
    ->Arg(0)
    ->Arg(kDrawings)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TwentyPagesTurned)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
