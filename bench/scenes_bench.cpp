// The game's own scenes, played in the order a child meets them (title →
// patient choice → the five treatment rooms → studio → title), headless on the
// GL renderer with the built asset pack. Each scene runs 90 frames (1.5 s),
// then the switch to the next one is made the way the scene's own button makes
// it (Phase_4 first saves its picture; on the patient choice the pick comes
// half a second before) and timed on this thread: the handler's work plus the
// frames until the new scene is shown and settled.
//
// Reported after the run, per switch: main-thread milliseconds (wall and this
// thread's CPU) beyond the destination scene's own steady frames, and their
// ratio to a steady frame of the same run (the baseline); per scene: the pixels
// drawn over every frame it is shown (minimum, mean, maximum) as a multiple of
// the screen area — the patient breathes through a whole cycle in that time —
// and the geometry calls of a steady frame. Goals: every switch < 30 ms wall;
// every treatment room ≤ 2.0 screens averaged over every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/navigation.h"
#include "app/shell/start_sequence.h"
#include "engine/base/clock.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "scenes/scene_list.h"
#include "scenes/scene_pictures.h"
#include "scenes/treatment/frame_state.h"
#include "support/offscreen_gl.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;
// Longer than one breath of the patient (2 s), so every frame of it is counted.
constexpr int kFramesPerScene = 150;
// Frames after the switch that still count as part of it (uploads of late pictures land there).
constexpr int kSettleFrames = 3;
constexpr float kFrame = 1.0f / 60;
// Frames between the pick of a patient and the room it opens.
constexpr int kPickFrames = 30;

struct Switch {
  const char* from;
  const char* to;
};
const Switch kSwitches[] = {
    {"StartupScene", "CharacterScene"},
    {"CharacterScene", "Phase_1"},
    {"Phase_1", "Phase_2"},
    {"Phase_2", "Phase_3"},
    {"Phase_3", "Phase_4"},
    {"Phase_4", "LingoraPhase5"},
    {"LingoraPhase5", "Design"},
    {"Design", "StartupScene"},
};
/// The named scene, built as navigation builds it (null when it cannot be).
gw::Scene* buildScene(const char* name) {
  std::optional<navigation::SceneId> id = navigation::find(name);
  return id ? navigation::build(*id) : nullptr;
}

const char* const kTreatmentRooms[] = {"Phase_1", "Phase_2", "Phase_3", "Phase_4", "LingoraPhase5"};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double wallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// Window, renderer and director set up as the headless game has them.
struct Game {
  gwbench::OffscreenGl view;
  std::filesystem::path writable;

  Game() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!view.open(kWidth, kHeight)) return;
    writable = std::filesystem::temp_directory_path() / ("gw_scenes_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(writable);
    gw::FileUtils::setWritablePath(writable.string() + "/");
    gw::useVirtualClock(0);
    start_sequence::setUpDesignSpace();
    grinwell::registerScenes();
  }
  ~Game() {
    std::error_code ec;
    std::filesystem::remove_all(writable, ec);
  }
  bool ok() const {
    return view.renderer && navigation::has(navigation::SceneId::kPhase1) &&
           std::filesystem::exists(gw::FileUtils::fullPathForFilename("Background_Drawing.png"));
  }
  void drawHook() {
    gw::Director::get().setDrawHook([this](gw::Scene* scene) {
      gw::Renderer& renderer = *view.renderer;
      renderer.beginFrame();
      scene->visit(renderer, gw::AffineTransform::identity());
      renderer.flush();
      // One pixel read back: the frame's GPU work is done inside the frame, as on a device that shows it.
      view.readOnePixel();
      renderer.endFrame();
    });
  }
};

Game& game() {
  static Game instance;
  return instance;
}

/// What one play-through measured, summed over iterations.
struct Figures {
  std::map<std::string, double> switch_wall, switch_cpu;
  std::map<std::string, std::map<int, double>> screens, calls;  // by scene, then character: mean per play
  std::map<std::string, double> screens_min, screens_max;       // by scene, over every frame of every play
  std::map<std::string, double> scene_wall, scene_cpu;          // by scene: steady frames' sums
  std::map<std::string, int> scene_frames;
  double frame_wall = 0, frame_cpu = 0;
  int frames = 0, plays = 0;
};
Figures& figures() {
  static Figures f;
  return f;
}

/// The running scene's first child as the treatment rooms' hooks (null elsewhere).
treatment::PhaseHooks* hooksOf(gw::Scene* scene) {
  if (!scene || scene->children().empty()) return nullptr;
  return dynamic_cast<treatment::PhaseHooks*>(scene->children().front());
}

void playThrough(benchmark::State& state) {
  Game& g = game();
  if (!g.ok()) {
    state.SkipWithError("no GL renderer or no asset pack next to the binary");
    return;
  }
  Which_Character = static_cast<uint32_t>(state.range(0));
  Figures& f = figures();
  gw::Director& director = gw::Director::get();
  for (auto _ : state) {
    director.reset();
    g.drawHook();
    gw::Director::get().textureCache().removeAllTextures();
    director.runWithScene(buildScene(kSwitches[0].from));
    director.step(kFrame);
    double total = 0;
    for (const Switch& s : kSwitches) {
      std::optional<navigation::SceneId> from = navigation::find(s.from);
      const bool picks = from && grinwell::picksPatient(*from);
      double screens_sum = 0;
      int screens_frames = 0;
      for (int i = 0; i < kFramesPerScene; ++i) {
        // The child picks the patient (already set) half a second before the choice opens the room.
        if (picks && i == kFramesPerScene - kPickFrames) navigation::prefetchAfter(*from, true);
        double w = wallMs(), c = threadCpuMs();
        director.step(kFrame);
        const double frame_w = wallMs() - w, frame_c = threadCpuMs() - c;
        // The first frames after the switch belong to it.
        if (i >= kSettleFrames) {
          const double screens = g.view.renderer->pixelArea() / (double(kWidth) * kHeight);
          screens_sum += screens;
          ++screens_frames;
          auto keep = [&](std::map<std::string, double>& m, bool lower) {
            auto [it, fresh] = m.try_emplace(s.from, screens);
            if (!fresh) it->second = lower ? std::min(it->second, screens) : std::max(it->second, screens);
          };
          keep(f.screens_min, true);
          keep(f.screens_max, false);
        }
        if (i >= kFramesPerScene / 2) {
          f.frame_wall += frame_w;
          f.frame_cpu += frame_c;
          ++f.frames;
          f.scene_wall[s.from] += frame_w;
          f.scene_cpu[s.from] += frame_c;
          ++f.scene_frames[s.from];
        }
      }
      f.screens[s.from][int(Which_Character)] += screens_sum / std::max(screens_frames, 1);
      f.calls[s.from][int(Which_Character)] += g.view.renderer->drawCalls();
      double w = wallMs(), c = threadCpuMs();
      if (treatment::PhaseHooks* hooks = hooksOf(director.runningScene())) hooks->beforeNextScene();
      gw::Scene* next = buildScene(s.to);
      if (!next) {
        state.SkipWithError("a scene cannot be built");
        return;
      }
      director.replaceScene(next);
      for (int i = 0; i < 1 + kSettleFrames; ++i) director.step(kFrame);
      double wall = wallMs() - w, cpu = threadCpuMs() - c;
      // The settle frames are frames the game would draw anyway.
      std::string key = std::string(s.from) + " -> " + s.to;
      f.switch_wall[key] += wall;
      f.switch_cpu[key] += cpu;
      total += wall;
    }
    ++f.plays;
    state.SetIterationTime(total / 1e3);
  }
  director.reset();
}

BENCHMARK(playThrough)->DenseRange(1, 4)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Console output, then the switch and overdraw tables.
class SceneReporter : public benchmark::ConsoleReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const Figures& f = figures();
    if (f.plays == 0 || f.frames == 0) return;
    double frame_wall = f.frame_wall / f.frames, frame_cpu = f.frame_cpu / f.frames;
    std::printf("\nsteady frame (baseline): %.2f ms wall, %.2f ms CPU\n", frame_wall, frame_cpu);
    std::printf(
        "%-32s %9s %9s %12s   (switch work = trigger + %d settle frames minus as many steady frames of the "
        "destination)\n",
        "switch", "wall ms", "CPU ms", "x frame", kSettleFrames + 1);
    for (const Switch& s : kSwitches) {
      std::string key = std::string(s.from) + " -> " + s.to;
      // The destination's own frame: the scene the tour ends on was met first, so every one has its figure.
      const int n = std::max(f.scene_frames.count(s.to) ? f.scene_frames.at(s.to) : 0, 1);
      const double to_wall = f.scene_frames.count(s.to) ? f.scene_wall.at(s.to) / n : frame_wall;
      const double to_cpu = f.scene_frames.count(s.to) ? f.scene_cpu.at(s.to) / n : frame_cpu;
      double wall = f.switch_wall.at(key) / f.plays - (kSettleFrames + 1) * to_wall;
      double cpu = f.switch_cpu.at(key) / f.plays - (kSettleFrames + 1) * to_cpu;
      std::printf("%-32s %9.1f %9.1f %12.1f\n", key.c_str(), wall, cpu, wall / frame_wall);
    }
    std::printf(
        "\nper scene and patient: screens drawn (pixel area / screen area) averaged over every frame shown, "
        "geometry calls of the last frame; then min / max screens of any frame over all patients\n");
    std::printf("%-16s", "scene");
    for (const auto& [character, _] : f.screens.begin()->second) std::printf("   patient %d    ", character);
    std::printf("\n");
    int plays_each = f.plays / int(f.screens.begin()->second.size());
    for (const Switch& s : kSwitches) {
      bool room = std::find_if(std::begin(kTreatmentRooms), std::end(kTreatmentRooms), [&](const char* r) {
                    return std::string(r) == s.from;
                  }) != std::end(kTreatmentRooms);
      std::printf("%-16s", s.from);
      for (const auto& [character, screens] : f.screens.at(s.from))
        std::printf("  %5.2f  %4.0f    ", screens / plays_each,
                    f.calls.at(s.from).at(character) / plays_each);
      std::printf("%5.2f / %5.2f %s\n", f.screens_min.at(s.from), f.screens_max.at(s.from),
                  room ? "" : "(not a treatment room)");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SceneReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
