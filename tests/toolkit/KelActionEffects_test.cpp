/*
 * Runs the node effects of KelActionEffects and checks position, scale and running actions at
 * chosen times. The tests add a plain node to a running scene, start an effect by number and step
 * the director, either in 1/60 s frames or by exact times. An action's first tick applies t = 0,
 * so timing starts one tick after the call; tests that need exact times spend that tick with
 * step(0). The last two tests cover a bounce wrapper that leaves a move linear and grid actions
 * that only take up time.
 */
#include "toolkit/KelActionEffects.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "support/engine_fixture.h"
#include "toolkit/KelActions.h"
#include "toolkit/KelGridActions.h"

namespace {

using gw::Vec2;

// frames_done counts the frames stepTo has run. A test that times several nodes has to set it back
// to 0 for each, as stepTo takes times from that zero.
class KelActionEffectsTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
  }
  gw::Node* addNode(Vec2 at) {
    gw::Node* node = gw::Node::create();
    node->setPosition(at);
    scene->addChild(node);
    return node;
  }
  /// Steps frames of 1/60 s until `seconds` have passed since the last call of since().
  void stepTo(float seconds) {
    // Adding 0.5 rounds to the nearest frame. Times of 0.25, 0.5 and 0.8 are frames 15, 30 and 48,
    // so the calls step 15, 15 and 18.
    int frames = static_cast<int>(seconds * 60 + 0.5f) - frames_done;
    step(frames);
    frames_done += frames;
  }
  gw::Scene* scene = nullptr;
  int frames_done = 0;
};

void expectAt(gw::Node* node, Vec2 p, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_NEAR(node->position().x, p.x, 1e-3);
  EXPECT_NEAR(node->position().y, p.y, 1e-3);
}

struct MoveCase {
  int effect;
  Vec2 start_offset;  // where the node jumps at the call, in window sizes
  Vec2 end_offset;    // where it ends
};

TEST_F(KelActionEffectsTest, EntriesStartAWindowAwayAndExitsEndAWindowAway) {
  const MoveCase cases[] = {
      {EntryFromTop, {0, 1}, {0, 0}},   {EntryFromBottom, {0, -1}, {0, 0}}, {EntryFromLeft, {-1, 0}, {0, 0}},
      {EntryFromRight, {1, 0}, {0, 0}}, {ExitToTop, {0, 0}, {0, 1}},        {ExitToBottom, {0, 0}, {0, -1}},
      {ExitToLeft, {0, 0}, {-1, 0}},    {ExitToRight, {0, 0}, {1, 0}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.effect);
    const Vec2 p{200, 300};
    gw::Node* node = addNode(p);
    frames_done = 0;
    // The duration comes before the delay: 0.5 s of movement after a wait of 0.25 s.
    KelActionEffects::KelEntryAction(node, 0.5f, 0.25f, c.effect);
    // Offsets count in windows of 768x1024. EntryFromTop takes y from 300 to 1324, EntryFromLeft
    // takes x from 200 to -568.
    Vec2 start{p.x + c.start_offset.x * 768, p.y + c.start_offset.y * 1024};
    Vec2 end{p.x + c.end_offset.x * 768, p.y + c.end_offset.y * 1024};
    // Checked before any frame runs: an entering node has to be away at once, or it would show in
    // its final place during the delay.
    expectAt(node, start, "at the call");
    stepTo(0.25f);
    expectAt(node, start, "through the delay");
    stepTo(0.5f);
    EXPECT_GT(node->numberOfRunningActions(), 0u);
    // The move ends at 0.75 s, frame 45, plus one for the first tick; frame 48 is just past that.
    stepTo(0.8f);
    expectAt(node, end, "after delay + duration");
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(node->isVisible());
  }
}

TEST_F(KelActionEffectsTest, PressShrinksAfterTheDelayAndComesBack) {
  gw::Node* node = addNode({100, 100});
  KelActionEffects::KelEntryAction(node, 0.3f, 0.5f, Press);
  struct Sample {
    float at;
    float scale;
  };
  // The duration holds for each half: after the 0.5 s delay the node shrinks for 0.3 s, to 0.8 at
  // 0.8 s, and grows back by 1.1 s.
  const Sample samples[] = {{0.25f, 1}, {0.5f, 1}, {0.8f, 0.8f}, {1.1f, 1}};
  for (const Sample& s : samples) {
    stepTo(s.at + gwtest::kFrame);  // the first step of an action applies t = 0: one frame late
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(node->scaleX(), s.scale, 1e-3);
    EXPECT_NEAR(node->scaleY(), s.scale, 1e-3);
  }
  step(2);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Offsets from the point where the shake began, not from the target before. The last is zero,
// which brings the node back.
const Vec2 kShake[16] = {{3, 3},  {0, -4}, {-5, 0}, {3, 1}, {3, 3},  {0, -5}, {-5, 0}, {3, 3},
                         {0, -4}, {-5, 0}, {3, 3},  {3, 3}, {0, -4}, {-5, 0}, {3, 3},  {0, 0}};

TEST_F(KelActionEffectsTest, ShakeVisitsItsSixteenTargetsAndEndsWhereItStarted) {
  const Vec2 p{300, 400};
  gw::Node* node = addNode(p);
  node->runAction(KelScaleTo::applyScale(5, 3));              // stopped by the shake
  KelActionEffects::KelEntryAction(node, 9.0f, 0.1f, Shake);  // duration unused
  gw::Director& d = gw::Director::get();
  // With t = 0 spent here, the 0.1 s step ends exactly at the delay and each 0.03 s step lands on
  // a target.
  d.step(0);  // first tick: t = 0
  d.step(0.1f);
  expectAt(node, p, "after the delay");
  for (int k = 0; k < 16; ++k) {
    d.step(0.03f);
    SCOPED_TRACE(k);
    expectAt(node, p + kShake[k], "target");
  }
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  // Still 1 only because the shake stopped the scaling; had that run on, the node would have grown
  // by now.
  EXPECT_FLOAT_EQ(node->scaleX(), 1);
}

TEST_F(KelActionEffectsTest, ShakeTakesFortyEightHundredthsWhateverTheDuration) {
  const Vec2 p{10, 20};
  gw::Node* node = addNode(p);
  KelActionEffects::KelEntryAction(node, Shake);
  step(28);  // 0.467 s
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  // Thirty frames are 29/60 = 0.483 s after the first tick, just over the 16 * 0.03 = 0.48 s of
  // the shake.
  step(2);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  expectAt(node, p, "end");
}

// A shake takes its centre from the node's position at the call. Interrupted at its second target,
// (0, -4), the node is at (300, 396); the new shake goes to (303, 399) first and ends at (300,
// 396), not at the original 400.
TEST_F(KelActionEffectsTest, ARestartedShakeEndsAtTheDisplacedPoint) {
  const Vec2 p{300, 400};
  gw::Node* node = addNode(p);
  KelActionEffects::KelEntryAction(node, Shake);
  gw::Director& d = gw::Director::get();
  d.step(0);
  d.step(0.03f);
  d.step(0.03f);  // at the second target
  Vec2 displaced = node->position();
  expectAt(node, p + kShake[1], "displaced");
  KelActionEffects::KelEntryAction(node, Shake);
  // The new shake replaces the old one; two at once would pull the node to different targets.
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  d.step(0);
  d.step(0.03f);
  expectAt(node, displaced + kShake[0], "restarted from the displaced point");
  step(40);
  expectAt(node, displaced, "new end");
}

TEST_F(KelActionEffectsTest, JellyStretchesFourTimesThenSettles) {
  gw::Node* node = addNode({0, 0});
  // A start scale other than 1 shows that the effect sets absolute scales: it settles at 1, not
  // back at 2.
  node->setScale(2);
  KelActionEffects::KelEntryAction(node, 0.1f, 0.7f, Jelly);  // the delay is not used
  // The duration of 0.1 s is the time of one stretch, so the five steps take 0.5 s in all.
  const Vec2 steps[5] = {{1.2f, 1}, {1, 1.2f}, {1.2f, 1}, {1, 1.2f}, {1, 1}};
  gw::Director& d = gw::Director::get();
  d.step(0);
  for (int k = 0; k < 5; ++k) {
    d.step(0.1f);
    SCOPED_TRACE(k);
    EXPECT_NEAR(node->scaleX(), steps[k].x, 1e-4);
    EXPECT_NEAR(node->scaleY(), steps[k].y, 1e-4);
  }
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(KelActionEffectsTest, ZeroDurationEffectsCompleteInTheNextFrame) {
  for (int effect : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) {
    SCOPED_TRACE(effect);
    gw::Node* node = addNode({100, 100});
    // Effects 8 and 10 have to end at scale 1 and not return to this 0.5.
    node->setScale(0.5f);
    KelActionEffects::KelEntryAction(node, effect);
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    if (effect <= 3) {
      expectAt(node, {100, 100}, "back in place");
    }
    if (effect == 8 || effect == 10) {
      EXPECT_FLOAT_EQ(node->scaleX(), 1);
    }
  }
}

// No frame is stepped, so this covers the call itself: an unknown number neither moves the node
// nor starts an action.
TEST_F(KelActionEffectsTest, UnknownEffectsLeaveTheNodeAlone) {
  for (int effect : {11, 12, 100, -1}) {
    gw::Node* node = addNode({5, 6});
    KelActionEffects::KelEntryAction(node, 0.2f, 0.1f, effect);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    expectAt(node, {5, 6}, "untouched");
  }
}

TEST_F(KelActionEffectsTest, EffectsUseTheWindowSizeAndDesignScale) {
  // Without a design resolution the window is the view: twice the design size, u = 2.
  gw::Director::get().setViewSize({1536, 2048});
  gw::Director::get().setDesignResolutionSize(0, 0, gw::ResolutionPolicy::kShowAll);
  gw::Node* a = addNode({100, 100});
  KelActionEffects::KelEntryAction(a, 0, 0, EntryFromLeft);
  // The width is now 1536, not 768, so x becomes 100 - 1536 = -1436, again before any frame.
  expectAt(a, {100 - 1536, 100}, "one window width to the left");
  gw::Node* b = addNode({0, 0});
  KelActionEffects::KelEntryAction(b, 0.1f, Press);
  gw::Node* c = addNode({50, 50});
  KelActionEffects::KelEntryAction(c, Shake);
  gw::Director& d = gw::Director::get();
  d.step(0);
  d.step(0.03f);
  // Shake offsets are design units: doubled here.
  expectAt(c, {56, 56}, "first shake target");
  d.step(0.07f);
  // 0.03 + 0.07 s completes the shrink: 0.8 times the design scale of 2. The next 0.1 s grows the
  // node to 1 * 2, although it began at the default scale.
  EXPECT_NEAR(b->scaleX(), 1.6f, 1e-4);
  d.step(0.1f);
  EXPECT_NEAR(b->scaleX(), 2.0f, 1e-4);
}

TEST_F(KelActionEffectsTest, PlainBounceWrapperKeepsTheMoveLinear) {
  gw::Node* node = addNode({0, 0});
  // Moves 600 in 1 s, so a quarter second of 15 frames has to cover 150 each time. A real bounce
  // curve would miss these points.
  node->runAction(KelEaseBounce::applyEaseBounce(KelMoveTo::applyMove(1, 600, 0)));
  step();  // t = 0
  for (int q = 1; q <= 4; ++q) {
    step(15);
    EXPECT_NEAR(node->position().x, 150 * q, 0.5);
  }
}

TEST_F(KelActionEffectsTest, GridShorthandsDoNothingAndSaySo) {
  gw::LogCapture log;
  gw::Node* node = addNode({1, 2});
  gw::ActionInterval* a = KelWaves3D::applyWaves3D(0.5f, 10, 10, 3, 20);
  gw::ActionInterval* b = KelSplitRows::applySplitRows(0.25f, 4);
  EXPECT_FLOAT_EQ(a->duration(), 0.5f);
  EXPECT_FLOAT_EQ(b->duration(), 0.25f);
  EXPECT_EQ(log.count("ERROR: KelWaves3D"), 1);
  EXPECT_EQ(log.count("ERROR: KelSplitRows"), 1);
  // The null pointer ends the argument list. The two actions take 0.5 + 0.25 = 0.75 s, or 45
  // frames, so 60 are enough to finish.
  node->runAction(KelSequence::applySequence(a, b, nullptr));
  step(60);
  expectAt(node, {1, 2}, "unchanged");
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
