/*
 * Draws coloured layers over black and reads the pixels back, then checks the bounding box of a
 * moved and scaled layer without drawing it.
 */
#include "engine/nodes/layer_color.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/render_fixture.h"

namespace {

using gw::Color4B;
using gw::LayerColor;

class LayerColorTest : public gwtest::GlRenderTest {};

TEST_F(LayerColorTest, FillsItsContentSizeWithColourTimesOpacity) {
  struct Case {
    const char* name;
    Color4B color;
    float w, h;
    // For "half", red is 255 * 128 / 255 = 128, and the layer's alpha must not be applied twice.
    int r, g, b;  // inside, over black
  };
  const Case cases[] = {
      {"opaque", {10, 200, 30, 255}, 32, 16, 10, 200, 30},
      {"half", {255, 0, 255, 128}, 32, 16, 128, 0, 128},
      {"window size", {0, 0, 255, 255}, 0, 0, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A width of 0 selects the overload without a size, which must fill the window.
    LayerColor* layer = c.w > 0 ? LayerColor::create(c.color, c.w, c.h) : LayerColor::create(c.color);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->opacity(), c.color.a);
    renderer_->beginFrame();
    layer->visit(*renderer_, gw::AffineTransform::identity());
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    // Row 0 is the top of the shot, so the layer's bottom-left origin lies in the last rows.
    const uint8_t* inside = shot.at(1, kView - 2);  // near the bottom-left corner
    EXPECT_NEAR(inside[0], c.r, 2);
    EXPECT_NEAR(inside[1], c.g, 2);
    EXPECT_NEAR(inside[2], c.b, 2);
    const uint8_t* top_right = shot.at(kView - 1, 0);
    bool covered = c.w <= 0;
    EXPECT_EQ(top_right[2], covered ? c.b : 0);
  }
}

TEST_F(LayerColorTest, KeepsItsOriginAtItsPositionAndScalesAboutItsCentre) {
  LayerColor* layer = LayerColor::create({255, 255, 255, 255}, 20, 10);
  layer->setPosition(5, 5);
  EXPECT_EQ(layer->boundingBox(), gw::Rect(5, 5, 20, 10));
  layer->setScale(2);
  // The centre (15, 10) stays put, so a 40 x 20 box starts at (15 - 20, 10 - 10).
  EXPECT_EQ(layer->boundingBox(), gw::Rect(-5, 0, 40, 20));
}

}  // namespace
