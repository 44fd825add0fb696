// Our sprites against a peer engine on the same workload: 10,000 sprites of a
// 32×32 picture (one texture), each turned a little more every frame and
// tinted, in a 768×1024 window without vsync, one pixel read back per frame so
// the GPU work is inside the frame. Drawn four ways: by our node tree, by one
// raw SDL_RenderGeometry call (the baseline), by SFML 2.5 with one sf::Sprite
// draw per sprite, and by SFML with one sf::VertexArray. A 1×1 variant (the
// sprites scaled down to one pixel) leaves only the submission. The ways take
// turns, three rounds, in one run; at the end the median frame times give the
// ratios. Goals: at 1 px, ≥ 1.5× the frames per second of per-sprite SFML and
// ≥ 1.2× of batched SFML; at 32 px, within 1.05× of raw.
//
// SFML is a bench-only dependency (Debian's libsfml-dev); without it, or
// without an X display for its GL context (run under xvfb-run), its two ways
// are skipped with a message and the other two still run. SFML draws in a
// child process (see SfmlPeer), timed there frame by frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "support/offscreen_gl.h"

#ifdef GRINWELL_HAVE_SFML
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#endif

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kSprites = 10000;
constexpr int kSide = 32;
constexpr float kTurnPerFrame = 0.5f;  // degrees

/// The 32×32 picture: a soft disc, straight alpha.
gw::Image picture() {
  gw::Image image;
  image.width = image.height = kSide;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16;
      auto a = static_cast<uint8_t>(std::lround(255 * std::max(0.0f, 1 - d * d)));
      image.rgba.insert(image.rgba.end(), {255, uint8_t(x * 8), uint8_t(y * 8), a});
    }
  return image;
}

/// Sprite i's place, first turn and tint, shared by every way.
struct Placement {
  float x, y, rotation;
  uint8_t r, g, b, a;
};
Placement placement(int i) {
  return {float((i * 37) % kWidth), float((i * 91) % kHeight), float((i * 13) % 360), uint8_t(128 + i % 128),
          uint8_t(255 - i % 200),   uint8_t(i % 256),          uint8_t(160 + i % 96)};
}

/// The offscreen view and the texture (our engine and the raw way).
struct Sdl {
  gwbench::OffscreenGl view;
  gw::RefPtr<gw::Texture2D> texture;

  Sdl() {
    if (view.open(kWidth, kHeight, /*vsync_off=*/true))
      texture = gw::Texture2D::makeWithImage(view.renderer.get(), picture());
  }
  bool ok() const { return view.renderer && texture && texture->sdl(); }
};

Sdl& sdl() {
  static Sdl instance;
  return instance;
}

void treeFrames(benchmark::State& state) {
  Sdl& s = sdl();
  if (!s.ok()) {
    state.SkipWithError("no GL renderer");
    return;
  }
  const float scale = float(state.range(0)) / kSide;
  gw::RefPtr<gw::Scene> scene = gw::Scene::create();
  gw::Node* layer = gw::Node::create();
  scene->addChild(layer);
  std::vector<gw::Sprite*> sprites;
  for (int i = 0; i < kSprites; ++i) {
    Placement p = placement(i);
    gw::Sprite* sprite = gw::Sprite::createWithTexture(s.texture.get());
    sprite->setPosition(p.x, p.y);
    sprite->setScale(scale);
    sprite->setColor({p.r, p.g, p.b});
    sprite->setOpacity(p.a);
    layer->addChild(sprite);
    sprites.push_back(sprite);
  }
  gw::AutoreleasePool pool;
  pool.drain();
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i)
      sprites[size_t(i)]->setRotation(placement(i).rotation + kTurnPerFrame * frame);
    s.view.renderer->beginFrame();
    scene->visit(*s.view.renderer, gw::AffineTransform::identity());
    s.view.renderer->flush();
    s.view.readOnePixel();
    s.view.renderer->endFrame();
    ++frame;
  }
  state.counters["draw_calls"] = s.view.renderer->drawCalls();
  scene->removeAllChildren();
}

void rawFrames(benchmark::State& state) {
  Sdl& s = sdl();
  if (!s.ok()) {
    state.SkipWithError("no GL renderer");
    return;
  }
  const float half = float(state.range(0)) / 2;
  std::vector<SDL_Vertex> vertices(size_t(kSprites) * 4);
  std::vector<int> indices;
  for (int i = 0; i < kSprites; ++i)
    for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(i * 4 + k);
  SDL_Texture* texture = s.texture->sdl();
  s.texture->applyBlend(gw::BlendFunc::premultiplied());
  SDL_Renderer* r = s.view.sdl.get();
  const float local[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      Placement p = placement(i);
      float turn = -(p.rotation + kTurnPerFrame * frame) * float(M_PI) / 180;
      float c = std::cos(turn), sn = std::sin(turn);
      auto pm = [&](uint8_t v) { return uint8_t((v * p.a + 127) / 255); };
      SDL_Color color{pm(p.r), pm(p.g), pm(p.b), p.a};
      for (int k = 0; k < 4; ++k) {
        float wx = p.x + c * local[k][0] - sn * local[k][1], wy = p.y + sn * local[k][0] + c * local[k][1];
        vertices[size_t(i * 4 + k)] = {{wx, float(kHeight) - wy}, color, {uv[k][0], uv[k][1]}};
      }
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, texture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    s.view.readOnePixel();
    SDL_RenderPresent(r);
    ++frame;
  }
}

// SFML draws in a child process started before anything of SDL: a thread cannot hold SDL's EGL context and
// SFML's GLX one by turns without each library losing track of what is current. The parent asks for one frame
// at a time over a pipe and the child answers with the frame's wall time, so the ways still take turns.
enum class PeerWay : int { kSprite = 0, kBatch = 1 };
struct PeerAsk {
  int way, px;
};

class SfmlPeer {
 public:
  /// Starts the child (call first thing in main); no child when SFML is missing or there is no X display.
  void start();
  /// One frame of the way in the child: its wall time in seconds, or a negative number when there is no
  /// child.
  double frame(PeerWay way, int px);
  /// Why there is no child ("" when there is one).
  const std::string& problem() const { return problem_; }

 private:
  int ask_ = -1, answer_ = -1;
  std::string problem_ = "not started";
};

SfmlPeer& peer() {
  static SfmlPeer instance;
  return instance;
}

#ifdef GRINWELL_HAVE_SFML
/// The child's side: SFML's 768×1024 picture (never shown, like our headless window; its GL context still
/// needs an X display: run under xvfb-run), its texture and the state of each way.
class SfmlFrames {
 public:
  bool open() {
    if (!target_.create(kWidth, kHeight)) return false;
    gw::Image image = picture();
    sf::Image pixels;
    pixels.create(kSide, kSide, image.rgba.data());
    return texture_.loadFromImage(pixels) && target_.setActive(true);
  }
  void frame(PeerWay way, int px) {
    if (way != way_ || px != px_) setUp(way, px);
    target_.clear(sf::Color::Black);
    if (way == PeerWay::kSprite) {
      for (int i = 0; i < kSprites; ++i) {
        sprites_[size_t(i)].setRotation(placement(i).rotation + kTurnPerFrame * frame_);
        target_.draw(sprites_[size_t(i)]);
      }
    } else {
      const float half = float(px) / 2;
      const float local[6][2] = {{-half, -half}, {half, -half}, {-half, half},
                                 {-half, half},  {half, -half}, {half, half}};
      for (int i = 0; i < kSprites; ++i) {
        Placement p = placement(i);
        float turn = (p.rotation + kTurnPerFrame * frame_) * float(M_PI) / 180;
        float c = std::cos(turn), sn = std::sin(turn);
        for (int k = 0; k < 6; ++k)
          quads_[size_t(i * 6 + k)].position = {p.x + c * local[k][0] - sn * local[k][1],
                                                float(kHeight) - p.y + sn * local[k][0] + c * local[k][1]};
      }
      target_.draw(quads_, &texture_);
    }
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    target_.display();
    ++frame_;
  }

 private:
  void setUp(PeerWay way, int px) {
    way_ = way;
    px_ = px;
    frame_ = 0;
    const float scale = float(px) / kSide;
    sprites_.assign(kSprites, sf::Sprite(texture_));
    for (int i = 0; i < kSprites; ++i) {
      Placement p = placement(i);
      sf::Sprite& sprite = sprites_[size_t(i)];
      sprite.setOrigin(kSide / 2.0f, kSide / 2.0f);
      sprite.setPosition(p.x, float(kHeight) - p.y);
      sprite.setScale(scale, scale);
      sprite.setColor(sf::Color(p.r, p.g, p.b, p.a));
    }
    quads_ = sf::VertexArray(sf::Triangles, size_t(kSprites) * 6);
    const float uv[6][2] = {{0, 0}, {kSide, 0}, {0, kSide}, {0, kSide}, {kSide, 0}, {kSide, kSide}};
    for (int i = 0; i < kSprites; ++i) {
      Placement p = placement(i);
      for (int k = 0; k < 6; ++k) {
        quads_[size_t(i * 6 + k)].texCoords = {uv[k][0], uv[k][1]};
        quads_[size_t(i * 6 + k)].color = sf::Color(p.r, p.g, p.b, p.a);
      }
    }
  }

  sf::RenderTexture target_;
  sf::Texture texture_;
  std::vector<sf::Sprite> sprites_;
  sf::VertexArray quads_;
  PeerWay way_ = PeerWay::kSprite;
  int px_ = -1;
  int frame_ = 0;
};

void SfmlPeer::start() {
  if (!std::getenv("DISPLAY")) {
    problem_ = "SFML needs an X display for its GL context: run under xvfb-run";
    return;
  }
  int to_child[2], to_parent[2];
  if (pipe(to_child) != 0 || pipe(to_parent) != 0) {
    problem_ = "no pipe to the SFML process";
    return;
  }
  pid_t pid = fork();
  if (pid < 0) {
    problem_ = "cannot start the SFML process";
    return;
  }
  if (pid == 0) {
    close(to_child[1]);
    close(to_parent[0]);
    SfmlFrames frames;
    double opened = frames.open() ? 0 : -1;
    if (write(to_parent[1], &opened, sizeof opened) != sizeof opened || opened < 0) _exit(1);
    PeerAsk ask{};
    while (read(to_child[0], &ask, sizeof ask) == sizeof ask) {
      auto began = std::chrono::steady_clock::now();
      frames.frame(PeerWay(ask.way), ask.px);
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      if (write(to_parent[1], &seconds, sizeof seconds) != sizeof seconds) break;
    }
    _exit(0);
  }
  close(to_child[0]);
  close(to_parent[1]);
  ask_ = to_child[1];
  answer_ = to_parent[0];
  double opened = -1;
  if (read(answer_, &opened, sizeof opened) != sizeof opened || opened < 0) {
    problem_ = "SFML could not make its 768x1024 picture";
    return;
  }
  problem_.clear();
}
#else
void SfmlPeer::start() {
  problem_ = "SFML 2.5 is not installed (Debian: libsfml-dev): the peer's ways are skipped";
}
#endif

double SfmlPeer::frame(PeerWay way, int px) {
  if (!problem_.empty()) return -1;
  PeerAsk ask{int(way), px};
  double seconds = -1;
  if (write(ask_, &ask, sizeof ask) != sizeof ask ||
      read(answer_, &seconds, sizeof seconds) != sizeof seconds) {
    problem_ = "the SFML process is gone";
    return -1;
  }
  return seconds;
}

void peerFrames(benchmark::State& state, PeerWay way) {
  SfmlPeer& p = peer();
  const int px = int(state.range(0));
  if (p.frame(way, px) < 0) {  // the first frame sets the way up: not timed
    state.SkipWithError(p.problem().c_str());
    return;
  }
  for (auto _ : state) {
    double seconds = p.frame(way, px);
    if (seconds < 0) {
      state.SkipWithError(p.problem().c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}
void sfmlSpriteFrames(benchmark::State& state) {
  peerFrames(state, PeerWay::kSprite);
}
void sfmlBatchFrames(benchmark::State& state) {
  peerFrames(state, PeerWay::kBatch);
}

constexpr int kRounds = 3;
const char* const kWays[] = {"tree", "raw", "sfml_sprite", "sfml_batch"};

/// Console output, then the median frame time of each way and the ratios.
class PeerReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
        std::string name = run.benchmark_name();
        std::string way = name.substr(0, name.find('/'));
        int px = std::atoi(name.c_str() + name.find('/') + 1);
        times_[{way, px}].push_back(run.GetAdjustedRealTime());
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto median = [&](const std::string& way, int px) {
      auto it = times_.find({way, px});
      if (it == times_.end() || it->second.empty()) return 0.0;
      std::vector<double> t = it->second;
      std::sort(t.begin(), t.end());
      return t[t.size() / 2];
    };
    for (int px : {1, 32}) {
      double tree = median("tree", px);
      if (tree <= 0) continue;
      std::printf("\n%d px sprites, median ms a frame:", px);
      for (const char* way : kWays) std::printf("  %s %.2f", way, median(way, px));
      std::printf("\n");
      for (const char* way : {"raw", "sfml_sprite", "sfml_batch"}) {
        double other = median(way, px);
        if (other > 0)
          std::printf("  frames per second, tree / %s: %.2f (tree frame time / %s: %.3f)\n", way,
                      other / tree, way, tree / other);
        else
          std::printf("  %s: not measured\n", way);
      }
    }
  }

 private:
  std::map<std::pair<std::string, int>, std::vector<double>> times_;
};

void registerRounds() {
  using Fn = void (*)(benchmark::State&);
  const Fn ways[] = {treeFrames, rawFrames, sfmlSpriteFrames, sfmlBatchFrames};
  for (int round = 1; round <= kRounds; ++round)
    for (int px : {32, 1})
      for (int w = 0; w < 4; ++w) {
        auto* b = benchmark::RegisterBenchmark(
            (std::string(kWays[w]) + "/" + std::to_string(px) + "px/round" + std::to_string(round)).c_str(),
            ways[w]);
        b->Arg(px)->MinTime(0.5)->Unit(benchmark::kMillisecond);
        if (w >= 2) b->UseManualTime();  // timed in the SFML process
      }
}

}  // namespace

int main(int argc, char** argv) {
  peer().start();  // before SDL: the child must not inherit its GL state
  registerRounds();
  benchmark::Initialize(&argc, argv);
  PeerReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
