// Drawing N textured, rotated, tinted sprites: through the node tree and the
// engine renderer, against the same quads handed straight to one
// SDL_RenderGeometry call (the baseline), in the same run, on the headless GL
// renderer. Each frame clears, draws, and reads one pixel back so the GPU work
// is inside the timing for both. At the end the ratio tree / baseline is
// printed per N, by wall time and by this thread's CPU time (the GPU side runs
// on llvmpipe's own threads); target ≤ 1.25 at 10,000 in a release build.
// Counter: allocs_per_frame = heap allocations per steady-state frame (must be 0).
// The raw quads are also sent unindexed (6 vertices a quad) to see which form the renderer should use.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "support/allocation_count.h"
#include "support/offscreen_gl.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;

/// The offscreen view and the picture shared by every benchmark.
struct Gl {
  gwbench::OffscreenGl view;
  gw::RefPtr<gw::Texture2D> texture;

  Gl() {
    if (!view.open(kWidth, kHeight)) return;
    // A 16×16 picture with a soft edge, so blending does real work.
    gw::Image image;
    image.width = image.height = 16;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f) / 8;
        auto a = static_cast<uint8_t>(std::lround(255 * std::max(0.0f, 1 - d * d)));
        image.rgba.insert(image.rgba.end(), {255, uint8_t(x * 16), uint8_t(y * 16), a});
      }
    texture = gw::Texture2D::makeWithImage(view.renderer.get(), image);
  }
  bool ok() const { return view.renderer && texture && texture->sdl(); }
};

Gl& gl() {
  static Gl instance;
  return instance;
}

/// Sprite i's placement, shared by both sides so they draw the same quads.
struct Placement {
  float x, y, rotation, scale;
  gw::Color3B color;
  uint8_t opacity;
};
Placement placement(int i) {
  return {float((i * 37) % kWidth),
          float((i * 91) % kHeight),
          float((i * 13) % 360),
          1 + float(i % 3) * 0.25f,
          {uint8_t(128 + i % 128), uint8_t(255 - i % 200), uint8_t(i % 256)},
          uint8_t(160 + i % 96)};
}

void treeFrames(benchmark::State& state) {
  Gl& g = gl();
  if (!g.ok()) {
    state.SkipWithError("no GL renderer");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  gw::RefPtr<gw::Scene> scene = gw::Scene::create();
  gw::Node* layer = gw::Node::create();  // one level between scene and sprites, as in a game
  scene->addChild(layer);
  for (int i = 0; i < count; ++i) {
    Placement p = placement(i);
    gw::Sprite* s = gw::Sprite::createWithTexture(g.texture.get());
    s->setPosition(p.x, p.y);
    s->setRotation(p.rotation);
    s->setScale(p.scale);
    s->setColor(p.color);
    s->setOpacity(p.opacity);
    layer->addChild(s);
  }
  gw::AutoreleasePool pool;
  pool.drain();
  auto frame = [&] {
    g.view.renderer->beginFrame();
    scene->visit(*g.view.renderer, gw::AffineTransform::identity());
    g.view.renderer->flush();
    g.view.readOnePixel();
    g.view.renderer->endFrame();
  };
  frame();  // warm: buffers reach their size
  long before = allocationCount();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocationCount() - before) / double(frames);
  state.counters["draw_calls"] = g.view.renderer->drawCalls();
  scene->removeAllChildren();
}

/// The same quads as raw submissions, indexed (4 vertices + 6 indices a quad, as the renderer sends them) or
/// not (6 vertices a quad, no index list).
void rawSubmission(benchmark::State& state, bool indexed) {
  Gl& g = gl();
  if (!g.ok()) {
    state.SkipWithError("no GL renderer");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  // The same quads, computed once: centre, rotation, scale, premultiplied colour.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < count; ++i) {
    Placement p = placement(i);
    float r = -p.rotation * float(M_PI) / 180, c = std::cos(r) * p.scale, s = std::sin(r) * p.scale;
    auto pm = [&](uint8_t v) { return uint8_t((v * p.opacity + 127) / 255); };
    SDL_Color color{pm(p.color.r), pm(p.color.g), pm(p.color.b), p.opacity};
    const float local[4][2] = {{-8, -8}, {8, -8}, {-8, 8}, {8, 8}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    int base = int(vertices.size());
    for (int k = 0; k < 4; ++k) {
      float wx = p.x + c * local[k][0] - s * local[k][1], wy = p.y + s * local[k][0] + c * local[k][1];
      vertices.push_back({{wx, float(kHeight) - wy}, color, {uv[k][0], uv[k][1]}});
    }
    for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
  }
  if (!indexed) {
    std::vector<SDL_Vertex> flat;
    for (int i : indices) flat.push_back(vertices[size_t(i)]);
    vertices.swap(flat);
    indices.clear();
  }
  SDL_Texture* texture = g.texture->sdl();
  g.texture->applyBlend(gw::BlendFunc::premultiplied());
  SDL_Renderer* sdl = g.view.sdl.get();
  for (auto _ : state) {
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()),
                       indexed ? indices.data() : nullptr, indexed ? int(indices.size()) : 0);
    g.view.readOnePixel();
    SDL_RenderPresent(sdl);
  }
}

void rawFrames(benchmark::State& state) {
  rawSubmission(state, true);
}
void rawUnindexedFrames(benchmark::State& state) {
  rawSubmission(state, false);
}

BENCHMARK(rawFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(rawUnindexedFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(treeFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// Console output plus the ratio tree / raw per N at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      times_[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* n : {"1000", "10000"}) {
      auto raw = times_.find(std::string("rawFrames/") + n),
           flat = times_.find(std::string("rawUnindexedFrames/") + n);
      if (raw != times_.end() && flat != times_.end() && raw->second.first > 0)
        std::printf(
            "ratio 6 vertices / 4 vertices + 6 indices a quad at %s sprites: %.3f (wall), %.3f (CPU)\n", n,
            flat->second.first / raw->second.first, flat->second.second / raw->second.second);
    }
    for (const char* n : {"1000", "10000"}) {
      auto tree = times_.find(std::string("treeFrames/") + n),
           raw = times_.find(std::string("rawFrames/") + n);
      if (tree == times_.end() || raw == times_.end() || raw->second.first <= 0 || raw->second.second <= 0)
        continue;
      std::printf("ratio tree/raw at %s sprites: %.3f (wall), %.3f (this thread's CPU)\n", n,
                  tree->second.first / raw->second.first, tree->second.second / raw->second.second);
    }
  }

 private:
  std::map<std::string, std::pair<double, double>> times_;  // wall, CPU
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
