// 10,000 live particles: one frame of update + draw through the engine,
// against the same quads sent straight to SDL_RenderGeometry (the baseline),
// in the same run. Both clear, draw and present a frame on the offscreen GL
// renderer. Report: ParticleSystem time / RawGeometry time; BM_Interleaved's
// "ratio" (both paths in turn, frame by frame) is the figure to read on a busy machine.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/nodes/particle_system.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace {

// Times a particle fountain drawn through the engine and a frozen copy of its quads drawn with
// plain SDL calls. The benchmarks share one lazily made Window, and each warms up its own system
// before its timed loop starts. engineFrame simulates and draws, while rawFrame only draws
// vertices that rawQuads took once from a warm system, so the engine's figure includes the
// simulation. RatioReporter picks the two separate timings out of the finished runs and prints
// their quotient at the end.
constexpr int kParticles = 10000;
// A fixed step, so the simulation advances alike however long a frame really takes.
constexpr float kFrame = 1.0f / 60;

// Owns the window, the renderers and the dot texture. sdl stays null when the window or its
// renderer cannot be made, and the benchmarks check it before drawing.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<gw::Renderer> renderer;
  gw::RefPtr<gw::Texture2D> texture;

  Window() {
    // The last argument 0 keeps a value already set in the environment, so another driver can be
    // chosen from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "opengles2", 0);
    // SDL turns batching off by default when a render driver is asked for by name, as above. The
    // hint has to be set before the renderer is created.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, 768, 1024, SDL_WINDOW_HIDDEN);
    sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    renderer = std::make_unique<gw::Renderer>(sdl);
    // View and design size are equal, so design units map to pixels 1:1, which rawQuads relies on.
    gw::Director::get().setViewSize({768, 1024});
    gw::Director::get().setDesignResolutionSize(768, 1024, gw::ResolutionPolicy::kShowAll);
    // A soft 32 x 32 dot.
    gw::Image dot;
    dot.width = dot.height = 32;
    dot.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        float dx = (x - 15.5f) / 16, dy = (y - 15.5f) / 16;
        // Alpha falls with the square of the distance from the centre at 15.5: pixel (15, 15) gets
        // 254 and (0, 15) gets 15. At the corners the term is negative, and the clamp keeps it
        // from reaching the unsigned cast.
        float a = std::max(0.0f, 1 - (dx * dx + dy * dy));
        uint8_t* p = &dot.rgba[(y * 32 + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255);
      }
    }
    texture = gw::Texture2D::makeWithImage(renderer.get(), dot);
  }
  // The texture and the engine's renderer must go before the SDL renderer they use. Left to the
  // members' own destructors, they would go after it.
  ~Window() {
    texture.reset();
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
  }
};

// Made on first use and kept until the program exits, so the benchmarks draw with the same
// renderer and texture.
Window& window() {
  static Window w;
  return w;
}

// A fountain that keeps 10,000 particles alive once warmed up.
gw::ParticleConfig fountain() {
  gw::ParticleConfig c;
  // The lifespan of 4 s set next must stay below the 5 s that warmSystem simulates.
  c.maxParticles = kParticles;
  c.lifespan = 4;
  c.angle = 90;
  c.angleVariance = 40;
  c.speed = 120;
  c.speedVariance = 40;
  c.gravity = {0, -20};
  c.startSize = 24;
  c.startSizeVariance = 8;
  c.finishSize = 8;
  c.rotationEnd = 360;
  c.startColor = {1, 0.8f, 0.3f, 1};
  c.finishColor = {0.2f, 0.4f, 1, 0};
  c.sourcePositionVariance = {200, 20};
  // Additive blending: particles brighten what lies beneath them.
  c.blend = {gw::kSrcAlpha, gw::kOne};
  return c;
}

// The warmed-up system's quads as SDL vertices (window pixels, y down; the show-all mapping is 1:1 here).
struct RawQuads {
  // Four vertices and six indices for each particle.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Takes a snapshot of centres and sizes. The quads are axis-aligned and share one fixed colour.
RawQuads rawQuads(const gw::ParticleSystem& system) {
  RawQuads q;
  std::vector<gw::Vec2> centres;
  system.particleCentres(centres);
  int n = system.particleCount();
  q.vertices.reserve(static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) {
    float h = system.simulation().particle(i).size / 2;
    // Flips y for SDL: a centre at design height 300 lands at pixel row 724.
    float x = centres[static_cast<size_t>(i)].x, y = 1024 - centres[static_cast<size_t>(i)].y;
    SDL_Color c{255, 200, 80, 255};
    int base = static_cast<int>(q.vertices.size());
    // Corners go bottom left, bottom right, top left, top right; y + h is the lower edge because y
    // now points down.
    q.vertices.push_back({{x - h, y + h}, c, {0, 1}});
    q.vertices.push_back({{x + h, y + h}, c, {1, 1}});
    q.vertices.push_back({{x - h, y - h}, c, {0, 0}});
    q.vertices.push_back({{x + h, y - h}, c, {1, 0}});
    // Two triangles that share the diagonal between corners 1 and 2. The second particle has base
    // 4 and adds 4, 5, 6, 6, 5, 7.
    for (int k : {0, 1, 2, 2, 1, 3}) q.indices.push_back(base + k);
  }
  return q;
}

gw::RefPtr<gw::ParticleSystem> warmSystem(Window& w) {
  gw::RefPtr<gw::ParticleSystem> system = gw::ParticleSystem::createWithConfig(fountain(), w.texture.get());
  system->setPosition(384, 300);
  // 300 steps of 1/60 s are 5 s, longer than one 4 s lifespan, so the first particles have already
  // run out and been followed by others.
  for (int i = 0; i < 300; ++i) system->update(kFrame);  // warm up to a full pool
  return system;
}

void engineFrame(Window& w, gw::ParticleSystem& system) {
  system.update(kFrame);
  w.renderer->beginFrame();
  system.visit(*w.renderer, gw::AffineTransform::identity());
  w.renderer->endFrame();
}

void rawFrame(Window& w, const RawQuads& q) {
  SDL_Texture* texture = w.texture->sdl();
  // The blend mode belongs to the texture, which the engine path draws with too, so it is set
  // again on each call. Source and destination are simply added.
  SDL_SetTextureBlendMode(
      texture, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
  SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
  SDL_RenderClear(w.sdl);
  // The whole pool goes out in one call: 10,000 particles make 40,000 vertices and 60,000 indices.
  SDL_RenderGeometry(w.sdl, texture, q.vertices.data(), static_cast<int>(q.vertices.size()), q.indices.data(),
                     static_cast<int>(q.indices.size()));
  SDL_RenderPresent(w.sdl);
}

void BM_ParticleSystem(benchmark::State& state) {
  Window& w = window();
  if (!w.sdl) {
    state.SkipWithError("no renderer");
    return;
  }
  // Declared before the system, so it is destroyed after it.
  gw::AutoreleasePool pool;
  gw::RefPtr<gw::ParticleSystem> system = warmSystem(w);
  for (auto _ : state) engineFrame(w, *system);
  // Shows whether the pool was really full, without which the timings could not be compared.
  state.counters["particles"] = system->particleCount();
}

void BM_RawGeometry(benchmark::State& state) {
  Window& w = window();
  if (!w.sdl) {
    state.SkipWithError("no renderer");
    return;
  }
  gw::AutoreleasePool pool;
  gw::RefPtr<gw::ParticleSystem> system = warmSystem(w);
  // Built outside the loop, so making the vertices is not part of the raw time.
  RawQuads q = rawQuads(*system);
  for (auto _ : state) rawFrame(w, q);
  state.counters["particles"] = system->particleCount();
}

// Both paths frame by frame in turn, so a busy machine slows them alike; the
// counter "ratio" is engine time / raw time.
void BM_Interleaved(benchmark::State& state) {
  Window& w = window();
  if (!w.sdl) {
    state.SkipWithError("no renderer");
    return;
  }
  gw::AutoreleasePool pool;
  gw::RefPtr<gw::ParticleSystem> system = warmSystem(w);
  RawQuads q = rawQuads(*system);
  double engine = 0, raw = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engineFrame(w, *system);
    // t1 ends the engine's span and starts the raw one, so no time falls between them.
    auto t1 = std::chrono::steady_clock::now();
    rawFrame(w, q);
    auto t2 = std::chrono::steady_clock::now();
    engine += std::chrono::duration<double>(t1 - t0).count();
    raw += std::chrono::duration<double>(t2 - t1).count();
  }
  // Both sums cover the same frames, so their quotient is also that of the mean frame times: 2.4
  // ms against 2.0 ms gives 1.20.
  state.counters["ratio"] = raw > 0 ? engine / raw : 0;
}

BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleSystem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMicrosecond);

// Prints the runs as usual, then the engine / baseline ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Skips aggregate rows such as the mean or median of repetitions.
      if (run.run_type != Run::RT_Iteration) continue;
      std::string name = run.benchmark_name();
      // rfind with position 0 is a prefix test, so names with a suffix match too. The comma puts
      // both assignments under the if; with repetitions the last run counts.
      if (name.rfind("BM_RawGeometry", 0) == 0)
        raw_ = run.GetAdjustedRealTime(), raw_cpu_ = run.GetAdjustedCPUTime();
      if (name.rfind("BM_ParticleSystem", 0) == 0)
        engine_ = run.GetAdjustedRealTime(), engine_cpu_ = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A benchmark left out by a filter leaves its times at 0, and then no ratio is printed.
    if (raw_ > 0 && engine_ > 0 && raw_cpu_ > 0) {
      std::printf("ratio ParticleSystem / RawGeometry: %.2f (real time), %.2f (CPU time)\n", engine_ / raw_,
                  engine_cpu_ / raw_cpu_);
    }
  }

 private:
  double raw_ = 0, engine_ = 0, raw_cpu_ = 0, engine_cpu_ = 0;
};

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the runs can be given our own reporter.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
