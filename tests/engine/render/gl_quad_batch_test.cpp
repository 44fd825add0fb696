// The renderer's own GL path against SDL_RenderGeometry: every frame is drawn
// both ways and read back, and the bytes must match. Then SDL's own draws
// around ours: a path that left GL state other than SDL believes it is would
// show in SDL's next draw.
#include "engine/render/gl_quad_batch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "support/render_fixture.h"

namespace {

using gw::BlendFunc;
using gw::Color4B;
using gw::RefPtr;
using gw::Texture2D;
using gw::Vec2;

/// A w×h picture whose every texel differs from its neighbours, with soft alpha towards one corner.
gw::Image patternImage(int w, int h) {
  gw::Image image;
  image.width = w;
  image.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.rgba.insert(image.rgba.end(), {uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x ^ y) * 16),
                                           uint8_t(255 - (x + y) * 96 / (w + h))});
  return image;
}

/// Corners (bottom-left, bottom-right, top-left, top-right) of a w×h rectangle turned by deg about its
/// centre c.
std::vector<Vec2> turned(Vec2 c, float w, float h, float deg) {
  const float t = deg * float(M_PI) / 180, cs = std::cos(t), sn = std::sin(t);
  std::vector<Vec2> out;
  for (Vec2 k : {Vec2{-w / 2, -h / 2}, Vec2{w / 2, -h / 2}, Vec2{-w / 2, h / 2}, Vec2{w / 2, h / 2}})
    out.push_back({c.x + cs * k.x - sn * k.y, c.y + sn * k.x + cs * k.y});
  return out;
}

const gw::Rect kWholeUv{0, 0, 1, 1};
const BlendFunc kAdditive{gw::kSrcAlpha, gw::kOne};

class GlQuadBatchTest : public gwtest::GlRenderTest {
 protected:
  struct Frame {
    std::vector<uint8_t> pixels;  // the whole window, premultiplied
    int calls = 0;
    double area = 0;
  };
  using Draw = std::function<void()>;

  /// Opens the view and makes the pictures the cases draw.
  void open(int vw, int vh, int dw, int dh) {
    setView(vw, vh, dw, dh);
    pattern_ = Texture2D::makeWithImage(renderer_.get(), patternImage(16, 12));
    ASSERT_TRUE(pattern_ && pattern_->sdl());
    renderer_->setOwnGl(true);
    ASSERT_TRUE(renderer_->drawsOwnGl()) << "the headless GL ES 2 renderer should take the own path";
  }
  /// One frame drawn by `draw` through the path chosen, read back before it is shown.
  Frame frame(bool own, const Draw& draw) {
    renderer_->setOwnGl(own);
    renderer_->beginFrame();
    draw();
    renderer_->flush();
    gw::Image image;
    EXPECT_TRUE(renderer_->readPixels(image));
    Frame out{image.rgba, renderer_->drawCalls(), renderer_->pixelArea()};
    renderer_->endFrame();
    return out;
  }
  /// Draws the frame both ways (the own path first) and expects the same bytes, calls and area, and a picture
  /// that is not empty.
  void expectSameBothWays(const Draw& draw) {
    Frame own = frame(true, draw);
    Frame sdl = frame(false, draw);
    EXPECT_EQ(own.calls, sdl.calls);
    EXPECT_EQ(own.area, sdl.area);
    ASSERT_EQ(own.pixels.size(), sdl.pixels.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < own.pixels.size(); ++i)
      if (own.pixels[i] != sdl.pixels[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first differing byte " << first << " (pixel " << first / 4 << ")";
    size_t lit = 0;
    for (size_t i = 0; i < sdl.pixels.size(); i += 4)
      lit += sdl.pixels[i] || sdl.pixels[i + 1] || sdl.pixels[i + 2];
    EXPECT_GT(lit, 0u) << "nothing was drawn";
  }
  void quad(Texture2D* texture, const BlendFunc& blend, const std::vector<Vec2>& corners, const gw::Rect& uv,
            Color4B color) {
    renderer_->drawQuad(texture, blend, corners.data(), uv, color);
  }

  RefPtr<Texture2D> pattern_;
};

TEST_F(GlQuadBatchTest, DrawsTheSamePixelsAsSdl) {
  struct Case {
    const char* name;
    int vw, vh, dw, dh;  // view and design size
    Draw draw;
  };
  const Color4B white{255, 255, 255, 255};
  const Case cases[] = {
      {"plain level quads at whole and fractional places", 64, 64, 64, 64,
       [&] {
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({20, 20}, 16, 12, 0), kWholeUv, white);
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({40.3f, 44.7f}, 21.5f, 13.25f, 0), kWholeUv,
              white);
       }},
      {"tinted and faded", 64, 64, 64, 64,
       [&] {
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({30, 30}, 40, 30, 0), kWholeUv,
              {200, 120, 40, 170});
         quad(nullptr, BlendFunc::premultiplied(), turned({20, 40}, 20, 20, 0), kWholeUv, {10, 200, 90, 99});
       }},
      {"turned, scaled, a part of the picture, reaching over the edges", 64, 64, 64, 64,
       [&] {
         for (int i = 0; i < 12; ++i)
           quad(pattern_.get(), BlendFunc::premultiplied(),
                turned({float(i * 7 % 64), float(i * 13 % 64)}, 9.0f + float(i), 7.5f + float(i) / 3,
                       float(i) * 33.3f),
                {0.25f, 0.125f, 0.5f, 0.625f}, {255, uint8_t(255 - i * 9), uint8_t(100 + i * 10), 230});
       }},
      {"letterboxed show-all viewport", 80, 64, 32, 32,
       [&] {
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({10.5f, 12}, 14, 10, 15), kWholeUv, white);
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({31, 2}, 12, 12, 0), kWholeUv, white);
       }},
      {"two blend functions and a factor SDL does not know", 64, 64, 64, 64,
       [&] {
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({32, 32}, 50, 50, 0), kWholeUv, white);
         quad(pattern_.get(), kAdditive, turned({28, 30}, 30, 24, 20), kWholeUv, {90, 200, 255, 200});
         quad(pattern_.get(), BlendFunc::eraser(), turned({40, 40}, 10, 10, 45), kWholeUv, white);
         quad(pattern_.get(), {0x9999, gw::kOneMinusSrcAlpha}, turned({14, 50}, 12, 10, 0), kWholeUv, white);
       }},
      {"into a render texture, then the texture onto the letterboxed window", 80, 64, 32, 32,
       [&] {
         Texture2D* target = Texture2D::createTarget(renderer_.get(), 24, 20);
         ASSERT_NE(target, nullptr);
         {
           gw::Renderer::TargetScope into(*renderer_, {target->sdl(), 24, 20});
           renderer_->clear({0.2f, 0.1f, 0.6f, 0.5f});
           quad(pattern_.get(), BlendFunc::premultiplied(), turned({12, 10}, 14, 11, 25), kWholeUv, white);
           quad(pattern_.get(), kAdditive, turned({5, 15.5f}, 8, 8, 0), kWholeUv, {255, 80, 80, 255});
         }
         quad(target, BlendFunc::premultiplied(), turned({16, 16}, 24, 20, 10), kWholeUv, white);
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({5, 5}, 6, 6, 0), kWholeUv, white);
       }},
      {"triangles with their own indices beside quads", 64, 64, 64, 64,
       [&] {
         quad(pattern_.get(), BlendFunc::premultiplied(), turned({16, 16}, 20, 20, 0), kWholeUv, white);
         const gw::Vertex fan[5] = {{{40, 40}, {255, 255, 255, 255}, {0.5f, 0.5f}},
                                    {{60, 40}, {255, 0, 0, 255}, {1, 0.5f}},
                                    {{50, 60}, {0, 255, 0, 200}, {0.75f, 0}},
                                    {{30, 60}, {0, 0, 255, 255}, {0.25f, 0}},
                                    {{22, 38}, {255, 255, 0, 128}, {0, 0.5f}}};
         const int indices[9] = {0, 1, 2, 0, 2, 3, 0, 3, 4};
         renderer_->drawTriangles(pattern_.get(), BlendFunc::premultiplied(), fan, 5, indices, 9);
       }},
      {"more quads than one draw call takes", 64, 64, 64, 64,
       [&] {
         for (int i = 0; i < gw::GlQuadBatch::kQuadsPerDraw + 3000; ++i)
           quad(pattern_.get(), kAdditive,
                turned({float(i * 37 % 64) + 0.5f, float(i * 91 % 64) + 0.25f}, 1.5f, 1.5f, float(i % 90)),
                kWholeUv, {uint8_t(i % 256), uint8_t(255 - i % 256), 60, 40});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.vw, c.vh, c.dw, c.dh);
    expectSameBothWays(c.draw);
  }
}

TEST_F(GlQuadBatchTest, LeavesToSdlWhatSdlRefuses) {
  // Texture coordinates outside 0-1 make SDL refuse the whole call: the own path draws nothing of it either,
  // and the error is the one SDL gives.
  open(64, 64, 64, 64);
  gw::LogCapture log;
  expectSameBothWays([&] {
    quad(pattern_.get(), BlendFunc::premultiplied(), turned({32, 32}, 40, 40, 0), kWholeUv,
         {255, 255, 255, 255});
    renderer_->flush();
    quad(pattern_.get(), kAdditive, turned({20, 20}, 20, 20, 0), {0, 0, 1.5f, 1}, {255, 255, 255, 255});
  });
  EXPECT_EQ(log.count("SDL_RenderGeometry failed: Values of 'uv' out of bounds"), 1);  // the own path's try
}

TEST_F(GlQuadBatchTest, SdlsOwnDrawsAfterOursLandWhereSdlAloneWouldPutThem) {
  // SDL keeps the blend mode, program, vertex arrays and viewport it last set and skips setting them again:
  // each of its draws below follows one of ours and reuses what SDL set before it.
  struct Case {
    const char* name;
    int vw, vh, dw, dh;
    bool into_target;
  };
  const Case cases[] = {
      {"window", 64, 64, 64, 64, false},
      {"letterboxed window", 80, 64, 32, 32, false},
      {"render texture", 80, 64, 32, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.vw, c.vh, c.dw, c.dh);
    // SDL's own texture, blended by SDL's own modes.
    gw::Image image = patternImage(8, 8);
    gw::SdlTexturePtr sdl_texture(
        SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8));
    ASSERT_TRUE(sdl_texture);
    ASSERT_EQ(SDL_UpdateTexture(sdl_texture.get(), nullptr, image.rgba.data(), 8 * 4), 0);
    SDL_SetTextureBlendMode(sdl_texture.get(), SDL_BLENDMODE_BLEND);
    Texture2D* target = c.into_target ? Texture2D::createTarget(renderer_.get(), 30, 26) : nullptr;
    SDL_Renderer* sdl = sdl_.get();

    expectSameBothWays([&] {
      std::optional<gw::Renderer::TargetScope> into;
      if (target) {
        into.emplace(*renderer_, gw::Renderer::Target{target->sdl(), 30, 26});
        renderer_->clear({0, 0, 0, 0});
      }
      const SDL_Rect fill_a{2, 3, 20, 9}, fill_b{6, 14, 18, 7};
      const SDL_FRect copy{8.5f, 4.25f, 14, 12};
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl, 30, 200, 90, 140);
      SDL_RenderFillRect(sdl, &fill_a);  // the solid program, BLEND, no texture coordinates
      quad(pattern_.get(), kAdditive, turned({14, 12}, 16, 12, 10), kWholeUv, {255, 255, 255, 200});
      renderer_->flush();
      SDL_RenderFillRect(sdl, &fill_b);  // SDL sets neither program nor blend mode again
      SDL_RenderCopyExF(sdl, sdl_texture.get(), nullptr, &copy, 30, nullptr, SDL_FLIP_NONE);
      quad(pattern_.get(), BlendFunc::eraser(), turned({10, 10}, 6, 6, 0), kWholeUv, {255, 255, 255, 255});
      renderer_->flush();
      SDL_RenderCopyExF(sdl, sdl_texture.get(), nullptr, &copy, 75, nullptr, SDL_FLIP_HORIZONTAL);
      const SDL_Vertex tri[3] = {{{3, 20}, {255, 0, 0, 255}, {0, 0}},
                                 {{25, 24}, {0, 255, 0, 255}, {1, 0}},
                                 {{12, 2}, {0, 0, 255, 255}, {0.5f, 1}}};
      SDL_RenderGeometry(sdl, sdl_texture.get(), tri, 3, nullptr, 0);
      SDL_RenderFlush(sdl);
      if (target) {
        into.reset();
        quad(target, BlendFunc::premultiplied(), turned({16, 15}, 30, 26, 0), kWholeUv, {255, 255, 255, 255});
      }
    });
  }
}

}  // namespace
