// Sprites draw only the opaque bands of their pictures: the same pixels as the
// whole quad, fewer of them filled, and the node's size and box unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"
#include "support/render_fixture.h"

namespace {

using gw::Rect;
using gw::Sprite;

class SpriteTrimTest : public gwtest::GlRenderTest {
 protected:
  /// A w×h picture, clear but for a soft disc top-right and a striped bar bottom-left.
  static gwtest::Pixels patches(int w, int h) {
    gwtest::Pixels p = gwtest::solidPixels(w, h, 0, 0, 0, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* px = &p.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        int dx = x - (w - 20), dy = y - 14;
        int d2 = dx * dx + dy * dy;
        if (d2 <= 100) {
          px[0] = uint8_t(150 + x), px[1] = uint8_t(3 * y), px[2] = 90, px[3] = uint8_t(255 - d2 * 2);
        } else if (y >= h - 14 && y < h - 6 && x >= 4 && x < 30) {
          px[0] = 30, px[1] = 220, px[2] = uint8_t(8 * x), px[3] = uint8_t(x % 2 ? 255 : 128);
        }
      }
    return p;
  }

  /// Draws the node as one frame; returns the window's pixels and the pixel area drawn.
  gwtest::Pixels drawFrame(gw::Node* root, double* area) {
    renderer_->beginFrame();
    root->visit(*renderer_, gw::AffineTransform::identity());
    renderer_->flush();
    *area = renderer_->pixelArea();
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    return shot;
  }
};

// Where pixel centres fall on texel centres the bands pick the texels the whole quad picks, so the frames
// match to the bit. Where they fall exactly between two texels (edges between pixels) or anywhere (scaled,
// turned), nearest sampling breaks the tie by the rasteriser's rounding, which differs between a quad and its
// part: a row or column of such pixels may show the neighbouring texel.
TEST_F(SpriteTrimTest, DrawsTheSamePixelsOverLessAreaWithTheSameBox) {
  setView(160, 128, 160, 128);
  makeImage("even.png", patches(96, 80));
  makeImage("odd.png", patches(95, 79));  // centred on a whole point, its edges fall between pixels
  struct Case {
    const char* name;
    const char* file;
    gw::Vec2 position;
    float scale_x, scale_y, rotation;
    bool flip_x, flip_y;
    Rect rect;  // empty: the whole picture
    gw::BlendFunc blend;
    float area_share;  // most of the whole quad's area the bands may draw (1: the whole quad)
    int tie_rows = 0;  // rows whose pixels may show the neighbouring texel (edges met at a passing scale)
  };
  const gw::BlendFunc normal = gw::BlendFunc::premultiplied();
  const Case cases[] = {
      {"plain", "even.png", {80, 64}, 1, 1, 0, false, false, {}, normal, 0.6f},
      {"edges between pixels", "odd.png", {80, 64}, 1, 1, 0, false, false, {}, normal, 1},
      {"edges between pixels, twice as wide", "odd.png", {80, 64}, 2, 1, 0, false, false, {}, normal, 1},
      {"odd size off the half pixel", "odd.png", {80.5f, 64.5f}, 1, 1, 0, false, false, {}, normal, 0.6f},
      {"mirrored by scale", "even.png", {80, 64}, -1, 1, 0, false, false, {}, normal, 0.6f},
      {"flipped", "even.png", {81, 63}, 1, 1, 0, true, true, {}, normal, 0.6f},
      {"part of the picture", "even.png", {80, 64}, 1, 1, 0, false, false, {2, 3, 86, 70}, normal, 0.6f},
      {"part, flipped", "even.png", {80, 64}, 1, 1, 0, true, true, {10, 0, 80, 76}, normal, 0.6f},
      {"additive", "even.png", {80, 64}, 1, 1, 0, false, false, {}, {gw::kSrcAlpha, gw::kOne}, 0.6f},
      // A multiply darkens under clear pixels too: the whole quad must still be drawn.
      {"multiply", "even.png", {80, 64}, 1, 1, 0, false, false, {}, {gw::kDstColor, gw::kZero}, 1},
      {"scaled", "even.png", {80, 64}, 1.37f, 0.83f, 0, false, false, {}, normal, 0.6f},
      // 0.75 of a pixel a texel: every second texel edge meets a pixel centre.
      {"scaled to a tie", "even.png", {80, 64}, 1, 0.75f, 0, false, false, {}, normal, 1},
      // 41 pixels every 40 texels, an edge on a centre: a breathing scale passing a tie every 40 rows keeps
      // its bands.
      {"passing a tie", "even.png", {80, 60.5f}, 1, 1.025f, 0, false, false, {}, normal, 0.6f, 3},
      {"turned", "even.png", {80, 64}, 1, 1, 33, false, false, {}, normal, 1},
      {"turned and flipped", "odd.png", {81, 60}, 1.2f, 1.2f, -71, true, false, {}, normal, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Node* root = gw::Node::create();
    gw::LayerColor* backdrop = gw::LayerColor::create({90, 100, 110, 255});
    root->addChild(backdrop);
    Sprite* s = Sprite::create(c.file);
    ASSERT_NE(s, nullptr);
    if (c.rect.size.width > 0) s->setTextureRect(c.rect);
    s->setPosition(c.position);
    s->setScaleX(c.scale_x);
    s->setScaleY(c.scale_y);
    s->setRotation(c.rotation);
    s->setFlipX(c.flip_x);
    s->setFlipY(c.flip_y);
    s->setBlendFunc(c.blend);
    s->setColor({255, 200, 180});
    s->setOpacity(230);
    root->addChild(s);
    gw::Texture2D* texture = s->texture();
    ASSERT_TRUE(texture->isTrimmed());
    const Rect box = s->boundingBox();
    const gw::Size size = s->contentSize();

    double trimmed_area = 0, whole_area = 0, backdrop_area = 0;
    drawFrame(backdrop, &backdrop_area);
    gwtest::Pixels trimmed = drawFrame(root, &trimmed_area);
    auto bands = texture->opaqueBands();
    texture->clearOpaqueBands();
    gwtest::Pixels whole = drawFrame(root, &whole_area);
    texture->setOpaqueBands(bands);
    trimmed_area -= backdrop_area;
    whole_area -= backdrop_area;

    ASSERT_EQ(trimmed.rgba.size(), whole.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < trimmed.rgba.size(); i += 4)
      differing += std::memcmp(&trimmed.rgba[i], &whole.rgba[i], 4) != 0;
    EXPECT_LE(differing, c.tie_rows * 96);
    if (c.area_share < 1)
      EXPECT_LT(trimmed_area, whole_area * c.area_share);
    else
      EXPECT_DOUBLE_EQ(trimmed_area, whole_area);
    EXPECT_EQ(s->boundingBox(), box);
    EXPECT_EQ(s->contentSize(), size);
    EXPECT_EQ(s->contentSize(), c.rect.size.width > 0 ? c.rect.size : texture->contentSize());
  }
}

TEST_F(SpriteTrimTest, AClearPictureDrawsNothingAndKeepsItsBox) {
  makeImage("clear.png", 20, 10, 0, 0, 0, 0);
  Sprite* s = Sprite::create("clear.png");
  ASSERT_NE(s, nullptr);
  s->setPosition(30, 30);
  EXPECT_TRUE(s->texture()->isTrimmed());
  EXPECT_TRUE(s->texture()->opaqueBands().empty());
  double area = -1;
  drawFrame(s, &area);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(s->boundingBox(), Rect(20, 25, 20, 10));
  EXPECT_TRUE(s->boundingBox().containsPoint({21, 26}));
}

TEST_F(SpriteTrimTest, PixelAreaCountsWhatIsDrawnInTargetPixels) {
  setView(128, 128, 64, 64);  // 2 target pixels per point each way
  makeImage("solid.png", 10, 6);
  Sprite* s = Sprite::create("solid.png");
  s->setPosition(32, 32);
  s->setRotation(30);  // turning keeps the area
  double area = 0;
  drawFrame(s, &area);
  EXPECT_NEAR(area, 10 * 6 * 4, 0.01);
  EXPECT_EQ(renderer_->drawCalls(), 1);
  renderer_->beginFrame();
  EXPECT_EQ(renderer_->pixelArea(), 0);
  renderer_->endFrame();
}

}  // namespace
