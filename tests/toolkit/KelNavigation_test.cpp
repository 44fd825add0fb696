/*
 * Drives scene changes through KelNavigation on a live director and checks which scene is running
 * and how the change looks on the way. The fixture puts one counting scene on stage. Each test
 * then requests a change, steps frames by hand, and inspects the running scene, which during an
 * animated change is a KelTransitionScene holding pictures of the old and new scenes. Changes take
 * effect only on a later step, so the step counts are part of what is tested. Tests that loop over
 * transitions start each one from the scene the previous one left running.
 */
#include "toolkit/KelNavigation.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/engine_fixture.h"
#include "toolkit/KelPictureSweep.h"
#include "toolkit/KelTransitionScene.h"

namespace {

/// A scene that counts how often it entered.
class CountingScene : public gw::Scene {
 public:
  static CountingScene* create() { return gw::makeAutoreleased<CountingScene>(); }
  void onEnter() override {
    Scene::onEnter();
    ++entered;
  }
  // Stays 0 while a transition shows only the scene's picture, so it tells a real entry from an
  // animation still under way.
  int entered = 0;
};

class KelNavigationTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    first = CountingScene::create();
    gw::Director::get().runWithScene(first);
    step();
  }
  gw::Scene* running() const { return gw::Director::get().runningScene(); }
  // A plain pointer that holds no reference, so it is usable only while the director keeps that
  // scene.
  CountingScene* first = nullptr;
};

TEST_F(KelNavigationTest, PresentViewReplacesFromTheNextFrame) {
  CountingScene* next = CountingScene::create();
  KelNavigation::presentView(next);
  EXPECT_EQ(running(), first);
  step();
  EXPECT_EQ(running(), next);
  EXPECT_EQ(next->entered, 1);
}

TEST_F(KelNavigationTest, EveryTransitionEndsOnTheIncomingScene) {
  for (int t = 0; t <= 33; ++t) {
    SCOPED_TRACE(t);
    // The extra reference keeps the scene alive across the frames, so its counter can still be
    // read at the end.
    gw::RefPtr<CountingScene> next(CountingScene::create());
    KelNavigation::presentView(next.get(), t, 0.5f);
    // The transition scene becomes the running one only on this step; before it the cast below
    // would give null.
    step();
    auto* transition = dynamic_cast<KelTransitionScene*>(running());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->transition(), t);
    EXPECT_EQ(next->entered, 0);
    // Brackets the end of the half second: after 1 + 29 steps the animation still runs, and after
    // 3 more, 33 in all, the incoming scene must have taken over.
    step(29);
    EXPECT_EQ(next->entered, 0);  // still animating
    step(3);
    EXPECT_EQ(running(), next.get());
    EXPECT_EQ(next->entered, 1);
  }
}

TEST_F(KelNavigationTest, UnknownTransitionsLeaveTheRunningScene) {
  // -1 and 34 lie just outside the valid range 0 to 33, and 100 lies far outside.
  for (int t : {-1, 34, 100}) {
    KelNavigation::presentView(CountingScene::create(), t, 0.5f);
    // Longer than the 33 steps a half-second transition is given above, so a change that came late
    // would show too.
    step(40);
    EXPECT_EQ(running(), first);
  }
}

TEST_F(KelNavigationTest, OnlyTheUndrawableValuesFallBackToACrossFade) {
  for (int t = 0; t <= 33; ++t) {
    bool fallback = t == PageTurn || t == RevealPlain;
    EXPECT_EQ(KelTransitionScene::hasOwnAnimation(t), !fallback) << t;
  }
}

// Every node of the transition scene as a viewer would tell them apart: kind, place, scale, turn,
// opacity, visibility and stacking, depth first.
void describe(const gw::Node* node, std::ostringstream& out) {
  // The brackets keep the nesting in the text: a node with one child reads "A [B [] ] ", two
  // siblings "A [] B [] ". Opacity is cast so that a byte-sized value prints as a number, not as a
  // character.
  out << node->kindName() << ' ' << node->position().x << ',' << node->position().y << ' ' << node->scaleX()
      << ',' << node->scaleY() << ' ' << node->rotation() << ' ' << int(node->opacity()) << ' '
      << node->isVisible() << ' ' << node->zOrder() << " [";
  for (const gw::Node* child : node->children()) describe(child, out);
  out << "] ";
}

TEST_F(KelNavigationTest, EveryKindOfItsOwnPlaysDifferentlyFromTheOthers) {
  // Early, half way and late in the transition. The two radial sweeps differ only in their direction,
  // which the sweep test below checks.
  std::map<std::string, int> seen;
  for (int t = 0; t <= 33; ++t) {
    // Kinds that fall back play as a cross-fade, so their text would collide with that of
    // CrossFade itself.
    if (!KelTransitionScene::hasOwnAnimation(t)) continue;
    SCOPED_TRACE(t);
    KelNavigation::presentView(CountingScene::create(), t, 0.5f);
    std::ostringstream film;
    for (int frame = 1; frame <= 25; ++frame) {
      step();
      // Takes frames 5, 15 and 25 into one text, so two kinds count as equal only if they match at
      // all three moments.
      if (frame % 10 == 5) describe(running(), film);
    }
    // The node description leaves out the sweep's sector, so the clockwise sweep is filed under
    // its own number and cannot clash with the counter-clockwise one.
    std::string key = t == RevealClockwise ? std::to_string(t) : film.str();
    // When the text is already there, emplace keeps the old entry and returns it, so the failure
    // message names the earlier kind.
    auto [at, fresh] = seen.emplace(key, t);
    EXPECT_TRUE(fresh) << "plays as " << at->second;
    step(7);
    first = static_cast<CountingScene*>(running());
  }
}

TEST_F(KelNavigationTest, ANewPictureThatComesOverTheStillOldOneLiesOnTop) {
  // The old picture stays whole where it is while the new one moves or grows in: under it, the new one
  // would not show until the scene changes.
  for (int t :
       {MoveInFromBottom, MoveInFromLeft, MoveInFromRight, MoveInFromTop, RevealFromCentre, ShrinkAndGrow}) {
    SCOPED_TRACE(t);
    KelNavigation::presentView(CountingScene::create(), t, 0.5f);
    step();
    auto* transition = dynamic_cast<KelTransitionScene*>(running());
    ASSERT_NE(transition, nullptr);
    EXPECT_GT(transition->incomingPicture()->zOrder(), transition->outgoingPicture()->zOrder());
    step(32);
    first = static_cast<CountingScene*>(running());
  }
}

// Positions are for a 768 × 1024 stage with its centre at (384, 512). A picture one full height
// below starts at y = 512 - 1024 = -512. Where the old picture stays put, its end is the centre
// itself.
struct MotionCase {
  int transition;
  gw::Vec2 incoming_start;  // centre of the incoming picture in the first frame
  gw::Vec2 outgoing_end;    // centre of the outgoing picture at the end
};

TEST_F(KelNavigationTest, MovesAndSlidesMoveThePictures) {
  const MotionCase cases[] = {
      {MoveInFromBottom, {384, 512 - 1024}, {384, 512}},     {MoveInFromLeft, {384 - 768, 512}, {384, 512}},
      {MoveInFromRight, {384 + 768, 512}, {384, 512}},       {MoveInFromTop, {384, 512 + 1024}, {384, 512}},
      {SlideInFromLeft, {384 - 768, 512}, {384 + 768, 512}}, {SlideInFromTop, {384, 512 + 1024}, {384, -512}},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.transition);
    KelNavigation::presentView(CountingScene::create(), c.transition, 0.5f);
    step();
    auto* transition = dynamic_cast<KelTransitionScene*>(running());
    ASSERT_NE(transition, nullptr);
    // Compared exactly, because the first frame must show the start position with no progress made
    // yet.
    EXPECT_EQ(transition->incomingPicture()->position(), c.incoming_start);
    step(30);  // the last frame before the scene changes: eased nearly home (under 2 %)
    // The tolerance of 21 covers 2 % of the longest path: 0.02 × 1024 = 20.48.
    EXPECT_NEAR(transition->incomingPicture()->position().x, 384, 21);
    EXPECT_NEAR(transition->incomingPicture()->position().y, 512, 21);
    EXPECT_NEAR(transition->outgoingPicture()->position().x, c.outgoing_end.x, 21);
    EXPECT_NEAR(transition->outgoingPicture()->position().y, c.outgoing_end.y, 21);
    step(2);
    first = static_cast<CountingScene*>(running());
  }
}

TEST_F(KelNavigationTest, CrossFadeTradesOpacity) {
  KelNavigation::presentView(CountingScene::create(), CrossFade, 1.0f);
  step();
  auto* transition = dynamic_cast<KelTransitionScene*>(running());
  ASSERT_NE(transition, nullptr);
  step(31);
  // If both pictures faded, half way they would cover only 0.5 + 0.5 × 0.5 = 75 % and the
  // background would show through.
  EXPECT_EQ(transition->incomingPicture()->opacity(), 255);  // whole, under the fading old one
  EXPECT_GT(transition->incomingPicture()->zOrder(), -1);
  EXPECT_LT(transition->incomingPicture()->zOrder(), transition->outgoingPicture()->zOrder());
  EXPECT_NEAR(transition->outgoingPicture()->opacity(), 128, 6);
}

TEST_F(KelNavigationTest, StackOperations) {
  CountingScene* pushed = CountingScene::create();
  KelNavigation::pushView(pushed);
  step();
  EXPECT_EQ(running(), pushed);
  KelNavigation::popView();
  step();
  EXPECT_EQ(running(), first);
  // Two scenes go on top of the first, so that returning to the root differs from a single pop.
  KelNavigation::pushView(CountingScene::create());
  step();
  KelNavigation::pushView(CountingScene::create());
  step();
  KelNavigation::popToRootView();
  step();
  EXPECT_EQ(running(), first);
  KelNavigation::pause();
  // Pausing and resuming are checked without a step, as they act at once, unlike the scene
  // changes.
  EXPECT_TRUE(gw::Director::get().isPaused());
  KelNavigation::resume();
  EXPECT_FALSE(gw::Director::get().isPaused());
  KelNavigation::end();
  step();
  EXPECT_EQ(running(), nullptr);
}

}  // namespace

namespace {

TEST_F(KelNavigationTest, RadialSweepsShrinkTheOldPicturesSector) {
  struct Case {
    int transition;
    // Start and end of the sector in degrees; both directions leave half of the circle, but
    // opposite halves.
    float from_half, to_half;  // the sector still shown half way
  };
  const Case cases[] = {{RevealClockwise, 180, 360}, {RevealCounterClockwise, 0, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transition);
    KelNavigation::presentView(CountingScene::create(), c.transition, 1.0f);
    step();
    auto* transition = dynamic_cast<KelTransitionScene*>(running());
    ASSERT_NE(transition, nullptr);
    KelPictureSweep* sweep = nullptr;
    for (gw::Node* child : transition->children())
      if (auto* s = dynamic_cast<KelPictureSweep*>(child)) sweep = s;
    ASSERT_NE(sweep, nullptr);
    // The old picture must be hidden as a whole, or it would cover the part the sweep has already
    // cleared.
    EXPECT_FALSE(transition->outgoingPicture()->isVisible());
    step(31);
    float from = 0, to = 0;
    sweep->shownSector(from, to);
    // About 180 degrees go by in 31 steps, near 6 a step, so a tolerance of 7 allows for one step
    // of lag.
    EXPECT_NEAR(from, c.from_half, 7);
    EXPECT_NEAR(to, c.to_half, 7);
    step(31);
    first = static_cast<CountingScene*>(running());
  }
}

}  // namespace
