#include "engine/render/hidden_quads.h"

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/opaque_interior.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "support/render_fixture.h"

namespace {

using gw::BlendFunc;
using gw::OpaqueRect;

// w×h straight-alpha picture of one colour, with an optional alpha inside a rectangle.
gw::Image picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, OpaqueRect inner = {},
                  uint8_t inner_alpha = 255) {
  gw::Image image;
  image.width = w, image.height = h;
  image.rgba.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      const bool in = x >= inner.x0 && x < inner.x1 && y >= inner.y0 && y < inner.y1;
      p[0] = r, p[1] = g, p[2] = b, p[3] = in ? inner_alpha : a;
    }
  return image;
}

TEST(OpaqueInterior, IsTheLargestFullyOpaqueRectangle) {
  struct Case {
    const char* name;
    gw::Image image;
    OpaqueRect expected;
  };
  gw::Image l_shape = picture(40, 40, 9, 9, 9, 0, {0, 0, 40, 10}, 255);  // a bar across the top...
  for (int y = 10; y < 40; ++y)                                          // ...and a wider block below it
    for (int x = 5; x < 25; ++x) l_shape.rgba[(size_t(y) * 40 + size_t(x)) * 4 + 3] = 255;
  const Case cases[] = {
      {"all opaque", picture(16, 12, 1, 2, 3, 255), {0, 0, 16, 12}},
      {"opaque middle in clear margins", picture(20, 20, 1, 2, 3, 0, {3, 5, 15, 17}, 255), {3, 5, 15, 17}},
      {"nearly opaque is not opaque", picture(20, 20, 1, 2, 3, 254), {}},
      {"a hole splits it", picture(20, 20, 1, 2, 3, 255, {0, 8, 20, 9}, 0), {0, 9, 20, 20}},
      {"too thin to hide anything", picture(20, 3, 1, 2, 3, 255), {}},
      {"the larger of two parts", l_shape, {5, 0, 25, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gw::findOpaqueInterior(c.image), c.expected);
  }
}

TEST(HiddenQuadCover, OnlyOpaqueOverDrawingHides) {
  // A 40×40 quad at (10, 10) in target pixels, corners bl, br, tl, tr, over a 40×40 opaque texture.
  const SDL_FPoint quad[4] = {{10, 50}, {50, 50}, {10, 10}, {50, 10}};
  const OpaqueRect all{0, 0, 40, 40};
  struct Case {
    const char* name;
    OpaqueRect opaque;
    uint8_t alpha;
    BlendFunc blend;
    bool covers;
  };
  const Case cases[] = {
      {"premultiplied over", all, 255, BlendFunc::premultiplied(), true},
      {"straight over", all, 255, {gw::kSrcAlpha, gw::kOneMinusSrcAlpha}, true},
      {"translucent vertex", all, 254, BlendFunc::premultiplied(), false},
      {"additive", all, 255, {gw::kOne, gw::kOne}, false},
      {"eraser", all, 255, BlendFunc::eraser(), false},
      {"no opaque part", {}, 255, BlendFunc::premultiplied(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Cover cover;
    ASSERT_EQ(gw::findCover(quad, 0, 0, 1, 1, 40, 40, c.opaque, c.alpha, c.blend, cover), c.covers);
    if (!c.covers) continue;
    // Half a texel in from each side (bilinear samples there read opaque texels only).
    EXPECT_FLOAT_EQ(cover.corners[0].x, 10.5f);
    EXPECT_FLOAT_EQ(cover.corners[0].y, 10.5f);
    EXPECT_FLOAT_EQ(cover.corners[2].x, 49.5f);
    EXPECT_FLOAT_EQ(cover.corners[2].y, 49.5f);
    const SDL_FPoint inside[4] = {{12, 48}, {48, 48}, {12, 12}, {48, 12}};
    const SDL_FPoint edge[4] = {{10, 48}, {48, 48}, {10, 12}, {48, 12}};
    EXPECT_TRUE(gw::coverHides(cover, inside));
    EXPECT_FALSE(gw::coverHides(cover, edge));
  }
  // A turned quad covers as it is turned; a quad that is not a parallelogram covers nothing.
  const SDL_FPoint turned[4] = {{30, 60}, {60, 30}, {0, 30}, {30, 0}};
  gw::Cover cover;
  ASSERT_TRUE(gw::findCover(turned, 0, 0, 1, 1, 40, 40, all, 255, BlendFunc::premultiplied(), cover));
  const SDL_FPoint centre[4] = {{28, 32}, {32, 32}, {28, 28}, {32, 28}};
  const SDL_FPoint corner_box[4] = {{2, 12}, {12, 12}, {2, 2}, {12, 2}};
  EXPECT_TRUE(gw::coverHides(cover, centre));
  EXPECT_FALSE(gw::coverHides(cover, corner_box));
  const SDL_FPoint skewed[4] = {{10, 50}, {50, 50}, {10, 10}, {60, 10}};
  EXPECT_FALSE(gw::findCover(skewed, 0, 0, 1, 1, 40, 40, all, 255, BlendFunc::premultiplied(), cover));
}

class HiddenQuadsDrawTest : public gwtest::GlRenderTest {
 protected:
  // Draws a red quad, then a cover quad over it, in one frame; returns the frame's pixels.
  gwtest::Pixels drawUnderCover(gw::Texture2D* under, gw::Rect under_box, gw::Texture2D* cover,
                                gw::Rect cover_box, uint8_t cover_alpha, double* area) {
    renderer_->beginFrame();
    quad(under, under_box, 255);
    quad(cover, cover_box, cover_alpha);
    renderer_->flush();
    *area = renderer_->pixelArea();
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    return shot;
  }
  void quad(gw::Texture2D* texture, gw::Rect box, uint8_t alpha) {
    const gw::Vec2 corners[4] = {{box.minX(), box.minY()},
                                 {box.maxX(), box.minY()},
                                 {box.minX(), box.maxY()},
                                 {box.maxX(), box.maxY()}};
    renderer_->drawQuad(texture, BlendFunc::premultiplied(), corners, gw::Rect(0, 0, 1, 1),
                        {255, 255, 255, alpha});
  }
};

TEST_F(HiddenQuadsDrawTest, WhatAnOpaqueCoverHidesIsNotDrawnAndTheFrameIsTheSame) {
  gw::RefPtr<gw::Texture2D> red =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(16, 16, 255, 0, 0, 255));
  gw::RefPtr<gw::Texture2D> green =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(32, 32, 0, 255, 0, 255));
  gw::RefPtr<gw::Texture2D> glass =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(32, 32, 0, 255, 0, 200));
  // Opaque green with a clear margin 4 texels wide: only its middle hides.
  gw::RefPtr<gw::Texture2D> framed =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(32, 32, 0, 255, 0, 0, {4, 4, 28, 28}, 255));
  ASSERT_TRUE(red && green && glass && framed);
  struct Case {
    const char* name;
    gw::Texture2D* cover;
    gw::Rect cover_box, under_box;
    uint8_t cover_alpha;
    bool hidden;
  };
  const gw::Rect whole(0, 0, 64, 64), middle(24, 24, 16, 16), corner(0, 0, 16, 16);
  const Case cases[] = {
      {"under an opaque cover", green.get(), whole, middle, 255, true},
      {"partly out from under it", green.get(), gw::Rect(20, 0, 44, 64), corner, 255, false},
      {"under a translucent picture", glass.get(), whole, middle, 255, false},
      {"under an opaque picture drawn at part opacity", green.get(), whole, middle, 128, false},
      {"inside the opaque middle of a framed picture", framed.get(), whole, middle, 255, true},
      {"under the clear margin of a framed picture", framed.get(), whole, corner, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double area = 0;
    gwtest::Pixels culled =
        drawUnderCover(red.get(), c.under_box, c.cover, c.cover_box, c.cover_alpha, &area);
    const double cover_area = double(c.cover_box.size.width) * c.cover_box.size.height;
    const double under_area = double(c.under_box.size.width) * c.under_box.size.height;
    EXPECT_DOUBLE_EQ(area, c.hidden ? cover_area : cover_area + under_area);
    // The same frame with the hidden quad never asked for.
    renderer_->beginFrame();
    if (!c.hidden) quad(red.get(), c.under_box, 255);
    quad(c.cover, c.cover_box, c.cover_alpha);
    renderer_->flush();
    gwtest::Pixels reference = windowPixels();
    renderer_->endFrame();
    if (c.hidden) {
      EXPECT_EQ(culled.rgba, reference.rgba);
    }
    // Where the quad is not hidden, some of its red shows.
    bool red_shows = false;
    for (size_t i = 0; i + 3 < culled.rgba.size(); i += 4) red_shows = red_shows || culled.rgba[i] > 20;
    EXPECT_EQ(red_shows, !c.hidden);
  }
}

// A level quad partly under a level opaque cover has the covered part cut out at whole pixel lines: fewer
// pixels drawn, the same frame. Where its texel edges fall on pixel centres it is drawn whole (a piece could
// sample the texel on the other side).
TEST_F(HiddenQuadsDrawTest, ThePartUnderACoverIsCutOutAndTheFrameIsTheSame) {
  gw::Image stripes = picture(48, 40, 0, 0, 0, 255);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 48; ++x) {
      uint8_t* p = &stripes.rgba[(size_t(y) * 48 + size_t(x)) * 4];
      p[0] = uint8_t(x * 5), p[1] = uint8_t(y * 6), p[2] = uint8_t((x + y) % 2 ? 255 : 0);
    }
  gw::RefPtr<gw::Texture2D> under = gw::Texture2D::makeWithImage(renderer_.get(), stripes);
  gw::RefPtr<gw::Texture2D> green =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(32, 32, 0, 255, 0, 255));
  ASSERT_TRUE(under && green);
  struct Case {
    const char* name;
    gw::Rect under_box, cover_box;
    bool cut;
  };
  const Case cases[] = {
      {"texels a pixel each", gw::Rect(4, 6, 48, 40), gw::Rect(20, 16, 24, 20), true},
      {"scaled, at fractions", gw::Rect(3.3f, 5.7f, 57.1f, 50.9f), gw::Rect(18.6f, 14.2f, 30, 24), true},
      {"texel edges on pixel centres", gw::Rect(4.5f, 6.5f, 48, 40), gw::Rect(20, 16, 24, 20), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double area = 0;
    const gwtest::Pixels culled =
        drawUnderCover(under.get(), c.under_box, green.get(), c.cover_box, 255, &area);
    const double whole = double(c.under_box.size.width) * c.under_box.size.height +
                         double(c.cover_box.size.width) * c.cover_box.size.height;
    if (c.cut)
      EXPECT_LT(area, whole - 0.5 * double(c.cover_box.size.width) * c.cover_box.size.height);
    else
      EXPECT_NEAR(area, whole, 1e-3);
    // The same two quads sent apart: nothing of the first is cut.
    renderer_->beginFrame();
    quad(under.get(), c.under_box, 255);
    renderer_->flush();
    quad(green.get(), c.cover_box, 255);
    renderer_->flush();
    const gwtest::Pixels reference = windowPixels();
    renderer_->endFrame();
    EXPECT_EQ(culled.rgba, reference.rgba);
  }
}

}  // namespace

namespace {

TEST(SolidQuad, NeedsEverySampleOpaque) {
  // A 32×32 texture opaque in columns 4-27 and rows 0-31 (top and bottom reach its clamped edges).
  const OpaqueRect opaque{4, 0, 28, 32};
  const BlendFunc over = BlendFunc::premultiplied();
  struct Case {
    const char* name;
    float u0, v0, u1, v1;
    uint8_t alpha;
    BlendFunc blend;
    bool solid;
  };
  const Case cases[] = {
      {"inside, clamped rows", 5 / 32.f, 0, 27 / 32.f, 1, 255, over, true},
      {"up to the opaque edge: samples reach past it", 4 / 32.f, 0, 27 / 32.f, 1, 255, over, false},
      {"half a texel in", 4.5f / 32.f, 0, 27.5f / 32.f, 1, 255, over, true},
      {"part opacity", 5 / 32.f, 0, 27 / 32.f, 1, 254, over, false},
      {"additive", 5 / 32.f, 0, 27 / 32.f, 1, 255, {gw::kOne, gw::kOne}, false},
      {"straight over", 5 / 32.f, 0, 27 / 32.f, 1, 255, {gw::kSrcAlpha, gw::kOneMinusSrcAlpha}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gw::quadIsSolid(c.u0, c.v0, c.u1, c.v1, 32, 32, opaque, c.alpha, c.blend), c.solid);
  }
}

TEST_F(HiddenQuadsDrawTest, SolidQuadsWithBlendingOffGiveTheBlendedBytes) {
  if (!renderer_->drawsOwnGl()) GTEST_SKIP() << "no own GL path here";
  gw::RefPtr<gw::Texture2D> glass =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(16, 16, 255, 0, 0, 128));
  // Opaque in the middle with translucent, coloured margins: only quads inside the middle are solid.
  gw::RefPtr<gw::Texture2D> framed =
      gw::Texture2D::makeWithImage(renderer_.get(), picture(32, 32, 20, 200, 90, 60, {4, 4, 28, 28}, 255));
  ASSERT_TRUE(glass && framed);
  auto frame = [&](bool own_gl) {
    renderer_->setOwnGl(own_gl);
    renderer_->beginFrame();
    quad(glass.get(), gw::Rect(0, 0, 64, 64), 255);  // a translucent destination to blend with
    for (int i = 0; i < 4; ++i) {
      const gw::Vec2 corners[4] = {
          {float(i * 16), 0}, {float(i * 16 + 16), 0}, {float(i * 16), 64}, {float(i * 16 + 16), 64}};
      // Columns of the middle (solid), then the whole picture (blended) for the last.
      const gw::Rect uv =
          i < 3 ? gw::Rect((5 + i * 7) / 32.f, 5 / 32.f, 6 / 32.f, 22 / 32.f) : gw::Rect(0, 0, 1, 1);
      // The blended one in a batch of its own (a solid batch is all solid quads).
      if (i == 3) quad(glass.get(), gw::Rect(60, 60, 4, 4), 255);
      renderer_->drawQuad(framed.get(), BlendFunc::premultiplied(), corners, uv, {255, 255, 255, 255});
    }
    renderer_->flush();
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    return shot;
  };
  const gwtest::Pixels own = frame(true), sdl = frame(false);
  renderer_->setOwnGl(true);
  ASSERT_EQ(own.rgba.size(), sdl.rgba.size());
  EXPECT_EQ(own.rgba, sdl.rgba);
}

}  // namespace
