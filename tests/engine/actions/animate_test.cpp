/*
 * Checks that a sprite shows the right image at the right frame while an animation plays, alone or
 * in a sequence with its reverse. The fixture makes three small images, from which the tests build
 * animations by file name, and imageName tells which one the sprite shows after a number of steps.
 * As the first step applies time 0, a change due after k frames is seen at step k + 1.
 */
#include "engine/actions/animate.h"

#include <gtest/gtest.h>

#include "engine/actions/action_composite.h"
#include "engine/base/log.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "support/render_fixture.h"

namespace {

using gw::Animate;
using gw::Animation;
using gw::Sprite;

class AnimateTest : public gwtest::NullRenderTest {
 protected:
  void SetUp() override {
    NullRenderTest::SetUp();
    for (const char* name : {"f0.png", "f1.png", "f2.png"}) makeImage(name, 8, 8);
    scene_ = runScene();
  }
  gw::Scene* scene_ = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
  // A start image outside the animation proves that f0.png comes from the first tick and not from
  // the sprite's creation.
  makeImage("start.png", 8, 8);
  Sprite* s = Sprite::create("start.png");
  scene_->addChild(s);
  Animation* animation = Animation::createWithImageFiles({"f0.png", "f1.png", "f2.png"}, 0.1f);
  ASSERT_EQ(animation->frames().size(), 3u);
  EXPECT_FLOAT_EQ(animation->duration(), 0.3f);
  s->runAction(Animate::create(animation));
  struct Check {
    int frames;  // frames stepped since running
    const char* image;
  };
  // First step applies t = 0; frame k shows from k·6 frames (0.1 s) after that.
  const Check checks[] = {{1, "f0.png"},  {6, "f0.png"},  {7, "f1.png"}, {12, "f1.png"},
                          {13, "f2.png"}, {19, "f2.png"}, {40, "f2.png"}};
  int stepped = 0;
  for (const Check& c : checks) {
    // The table holds running totals, so only the difference is stepped: going from 6 to 7 steps
    // one frame.
    step(c.frames - stepped);
    stepped = c.frames;
    EXPECT_EQ(s->imageName(), c.image) << "after " << c.frames << " frames";
  }
  EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, UnreadableFramesAreLeftOutWithAnErrorLine) {
  gw::LogCapture log;
  Animation* animation = Animation::createWithImageFiles({"f0.png", "missing.png", "f2.png"}, 0.05f);
  // The unreadable image takes no slot, so the two good ones remain.
  EXPECT_EQ(animation->frames().size(), 2u);
  EXPECT_EQ(log.count("ERROR: cannot load image missing.png"), 1);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, FramesComeFromTheTextureCacheAndWorkInSequences) {
  Animation* animation = Animation::createWithImageFiles({"f0.png", "f1.png"}, 0.05f);
  Animation* again = Animation::createWithImageFiles({"f1.png"}, 0.05f);
  EXPECT_EQ(animation->frames()[1]->texture(), again->frames()[0]->texture());
  Sprite* s = Sprite::create("f2.png");
  scene_->addChild(s);
  Animate* forward = Animate::create(animation);
  s->runAction(gw::Sequence::create({forward, forward->reverse()}));
  // The start tick plus three frames is 0.05 s, one frame delay, so the forward half has just
  // reached its second image.
  step(4);
  EXPECT_EQ(s->imageName(), "f1.png");
  step(30);
  EXPECT_EQ(s->imageName(), "f0.png");  // the reversed half ends on the first frame
}

}  // namespace
