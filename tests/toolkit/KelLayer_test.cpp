// KelLayer and KelFrameAnimation.
#include "toolkit/KelLayer.h"

#include <gtest/gtest.h>

#include "engine/nodes/layer_color.h"
#include "support/render_fixture.h"
#include "toolkit/KelArray.h"
#include "toolkit/KelFrameAnimation.h"
#include "toolkit/KelImage.h"
#include "toolkit/KelString.h"

namespace {

class KelLayerTest : public gwtest::NullRenderTest {};

TEST_F(KelLayerTest, LayersAttachWithColourAndSize) {
  gw::Scene* scene = runScene();
  gw::Layer* plain = KelLayer::layerAdd(scene);
  EXPECT_EQ(plain->parent(), scene);
  // With only a parent the layer has no colour. The overload with colour values makes a
  // LayerColor, and the cast tells the two apart.
  EXPECT_EQ(dynamic_cast<gw::LayerColor*>(plain), nullptr);
  EXPECT_FALSE(KelLayer::checkTouchEnabled(plain));
  plain->setTouchEnabled(true);
  EXPECT_TRUE(KelLayer::checkTouchEnabled(plain));

  gw::Layer* tinted = KelLayer::layerAdd(scene, 10, 20, 30, 128);
  ASSERT_NE(dynamic_cast<gw::LayerColor*>(tinted), nullptr);
  EXPECT_EQ(tinted->color(), (gw::Color3B{10, 20, 30}));
  EXPECT_EQ(tinted->opacity(), 128);
  // No size was passed, so the layer fills the whole 768 by 1024 view.
  EXPECT_EQ(tinted->contentSize(), (gw::Size{768, 1024}));

  // The last two arguments are the width and height, which replace the full-view default.
  gw::Layer* sized = KelLayer::layerAdd(scene, 0, 0, 0, 255, 100, 50);
  EXPECT_EQ(sized->contentSize(), (gw::Size{100, 50}));
  KelLayer::applyContentSize(sized, 30, 40);
  EXPECT_EQ(sized->contentSize(), (gw::Size{30, 40}));
  KelLayer::applyHidden(sized, true);
  EXPECT_FALSE(sized->isVisible());
}

TEST_F(KelLayerTest, FrameAnimationShowsEachImageInTurnAndKeepsTheLast) {
  gw::Scene* scene = runScene();
  // The animation looks its images up by name, so they have to exist before it is built.
  for (int i = 1; i <= 3; ++i) makeImage(KelString::stringWithFormat("frame_%d.png", i)->str(), 10, 10);
  makeImage("start.png", 10, 10);
  gw::Sprite* sprite = KelImage::imageAdd(scene, "start.png");
  // Created with new, so the test must release it once the action is built.
  KelArray* names = new KelArray();
  for (int i = 1; i <= 3; ++i) names->setObject(KelString::stringWithFormat("frame_%d.png", i));
  gw::ActionInterval* animate = KelFrameAnimation::applyFrame(0.1f, names);
  names->release();  // the action keeps its own frames
  ASSERT_NE(animate, nullptr);
  // The time is given per image: three at 0.1 seconds make 0.3.
  EXPECT_NEAR(animate->duration(), 0.3f, 1e-5);
  sprite->runAction(animate);
  // One frame is enough to replace start.png with the first image.
  step();
  EXPECT_EQ(sprite->imageName(), "frame_1.png");
  // Six frames at 60 a second are 0.1 seconds, the time of one image.
  step(6);
  EXPECT_EQ(sprite->imageName(), "frame_2.png");
  step(6);
  EXPECT_EQ(sprite->imageName(), "frame_3.png");
  // Well past the end, the sprite neither returns to start.png nor begins again.
  step(20);
  EXPECT_EQ(sprite->imageName(), "frame_3.png");
  EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

}  // namespace
