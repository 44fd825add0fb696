/*
 * Renders a KelPictureSweep and reads window pixels back to see which part of the picture is still
 * drawn at a given progress. One test probes a point in each quadrant for both directions; the
 * other draws the sweep over a second picture that fills the view. In both, the texture comes from
 * a sprite that is not drawn itself, and the pixels are read before endFrame.
 */
#include "toolkit/KelPictureSweep.h"

#include <gtest/gtest.h>

#include "engine/nodes/sprite.h"
#include "support/render_fixture.h"

namespace {

class KelPictureSweepTest : public gwtest::GlRenderTest {};

TEST_F(KelPictureSweepTest, DrawsOnlyTheSectorStillShown) {
  struct Probe {
    int x, y;  // window pixel, y down
  };
  // Quarter points around the centre of the 64×64 window: up-right, down-right, down-left, up-left.
  const Probe probes[4] = {{48, 16}, {48, 48}, {16, 48}, {16, 16}};
  struct Case {
    const char* name;
    bool clockwise;
    float progress;
    // Same order as the probes. At 0.25 a clockwise sweep has removed index 0 (up-right), a
    // counter-clockwise one index 3 (up-left).
    bool shown[4];
  };
  const Case cases[] = {
      {"whole", true, 0, {true, true, true, true}},
      {"clockwise, a quarter gone", true, 0.25f, {false, true, true, true}},
      {"clockwise, three quarters gone", true, 0.75f, {false, false, false, true}},
      {"counter-clockwise, a quarter gone", false, 0.25f, {true, true, true, false}},
      {"counter-clockwise, half gone", false, 0.5f, {true, true, false, false}},
      {"all gone", true, 1, {false, false, false, false}},
  };
  std::string name = makeImage("red.png", 64, 64, 255, 0, 0, 255);
  gw::Sprite* holder = gw::Sprite::create(name);
  ASSERT_NE(holder, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KelPictureSweep* sweep = KelPictureSweep::create(holder->texture(), {64, 64}, c.clockwise);
    sweep->setProgress(c.progress);
    renderer_->beginFrame();
    sweep->visit(*renderer_, gw::AffineTransform::identity());
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shot.at(probes[k].x, probes[k].y)[0] > 128, c.shown[k]) << k;
  }
}

}  // namespace

namespace {

TEST_F(KelPictureSweepTest, DrawsAfterOtherPicturesOnATallWindow) {
  // 768 × 1024 units on 96 × 128 pixels is 8 units per pixel. The probe at (24, 96) is therefore
  // 24 pixels left of the centre and 32 below it.
  setView(96, 128, 768, 1024);
  std::string red = makeImage("red.png", 768, 1024, 255, 0, 0, 255);
  std::string blue = makeImage("blue.png", 768, 1024, 0, 0, 255, 255);
  gw::Sprite* under = gw::Sprite::create(blue);
  gw::Sprite* holder = gw::Sprite::create(red);
  ASSERT_TRUE(under && holder);
  under->setPosition(384, 512);
  for (float p : {0.0f, 0.05f, 0.13f, 0.4f, 0.55f}) {
    SCOPED_TRACE(p);
    KelPictureSweep* sweep = KelPictureSweep::create(holder->texture(), {768, 1024}, true);
    sweep->setProgress(p);
    renderer_->beginFrame();
    // Blue goes first, so a sweep that failed to draw over it would leave no red at the probe.
    under->visit(*renderer_, gw::AffineTransform::identity());
    sweep->visit(*renderer_, gw::AffineTransform::identity());
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    // Down-left of the centre (about 217°) is still shown up to 60 % swept.
    EXPECT_GT(shot.at(24, 96)[0], 128);
  }
}

}  // namespace
