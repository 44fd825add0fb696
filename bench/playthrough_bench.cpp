// The whole game played headless — title, patient choice, every treatment
// room, the tongue room, the studio and home: the demo's tour, the path the
// end-to-end tests walk — by the real binary, once drawing only the frames its
// screenshots read (the headless default) and once drawing every frame, side
// by side in one run. Reported per mode: frames per wall second and how many
// times faster than real time (60 frames a second) the game plays. Target:
// ≥ 20× real time in shots mode on one core (run under `taskset -c 0`).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/tour/tour.h"

extern char** environ;

namespace {

constexpr double kRealTimeFps = 60;

/// Frames the tour plays (its last command's frame and the one after it).
unsigned tourFrames() {
  std::string error;
  std::optional<grinwell::Script> script =
      grinwell::parseScript(grinwell::tour::wholeGameScript(""), "tour", error);
  return script ? script->lastFrame() + 1 : 0;
}

/// Runs the binary with args, stdout and stderr to /dev/null; true when it exits with 0.
bool runQuietly(const std::vector<std::string>& args) {
  std::vector<std::string> all = {GRINWELL_BIN_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  double seconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(writable);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = runQuietly(args);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok || frames == 0) {
      state.SkipWithError("the game did not play the tour through");
      break;
    }
    state.SetIterationTime(took.count());
    seconds += took.count();
  }
  std::filesystem::remove_all(writable);
  if (seconds <= 0) return;
  const double fps = frames * static_cast<double>(state.iterations()) / seconds;
  state.counters["frames"] = frames;
  state.counters["fps"] = fps;
  state.counters["x_realtime"] = fps / kRealTimeFps;
}

}  // namespace

BENCHMARK_CAPTURE(BM_WholeGame, shots, "shots")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WholeGame, all, "all")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
