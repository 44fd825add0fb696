/*
 * Checks timed actions by sampling a node's property at fixed points of a one-second run, and by
 * counting the frames until an action ends. The main test is a table: each case prepares a new
 * node, makes an action, and names the property to read and its values at t = 0, 0.25, 0.5 and 1.
 * The other tests cover when the start value is taken, zero and rounded durations, reverses,
 * clones and the folding of angles.
 */
#include "engine/actions/action_interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/fade.h"
#include "engine/actions/move.h"
#include "engine/actions/transform.h"
#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;

class ActionIntervalTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
  }
  // The scene owns the node through the parent link, so the returned pointer is good only until
  // the node is removed.
  Node* addNode() {
    Node* n = Node::create();
    scene_->addChild(n);
    return n;
  }
  gw::Scene* scene_ = nullptr;
};

// Frames after runAction at which a 1 s action reaches t: the first step
// applies t = 0, each later one adds 1/60 s.
constexpr int kStepsToT0 = 1, kStepsToQuarter = 16, kStepsToHalf = 31, kStepsToEnd = 61;

// Setup runs before the action is added, because actions may take their start value at that
// moment. The reader turns any property into a float, so one loop can check positions, angles,
// opacity and colours.
struct PropertyCase {
  const char* name;
  std::function<void(Node*)> setup;
  std::function<gw::FiniteTimeAction*()> make;
  std::function<float(Node*)> read;
  float at0, atQuarter, atHalf, atEnd;
};

float wrapDegrees(float d) {
  // std::remainder rounds to the nearest multiple, so the result lies between -180 and 180: a
  // difference of 360 becomes 0 and one of 350 becomes -10. fmod would leave 350 as it is.
  return std::remainder(d, 360.0f);
}

TEST_F(ActionIntervalTest, PropertyActionsFollowTheirProgress) {
  auto none = [](Node*) {};
  auto x = [](Node* n) { return n->position().x; };
  auto y = [](Node* n) { return n->position().y; };
  auto rot = [](Node* n) { return n->rotation(); };
  auto opacity = [](Node* n) { return float(n->opacity()); };
  // Some expected values need working out. RotateTo from 170 to -170 turns by -340, folded to +20,
  // so it passes 175 and 180. JumpBy y at t = 0.25 is halfway through its first hop: 4 * 50 * 0.5
  // * 0.5 = 50, plus a quarter of the 20 rise, gives 55. FadeIn starts from the current opacity of
  // 55 and not from 0, so halfway is 155. The clamped tint starts with blue at 0 and must stay
  // there instead of wrapping round.
  const PropertyCase cases[] = {
      {"MoveTo x", [](Node* n) { n->setPosition(10, 10); },
       [] {
         return gw::MoveTo::create(1, {110, 50});
       },
       x, 10, 35, 60, 110},
      {"MoveTo y", [](Node* n) { n->setPosition(10, 10); },
       [] {
         return gw::MoveTo::create(1, {110, 50});
       },
       y, 10, 20, 30, 50},
      {"MoveBy", [](Node* n) { n->setPosition(10, 10); },
       [] {
         return gw::MoveBy::create(1, {-40, 0});
       },
       x, 10, 0, -10, -30},
      {"ScaleTo x", none, [] { return gw::ScaleTo::create(1, 2, 3); }, [](Node* n) { return n->scaleX(); }, 1,
       1.25f, 1.5f, 2},
      {"ScaleTo y", none, [] { return gw::ScaleTo::create(1, 2, 3); }, [](Node* n) { return n->scaleY(); }, 1,
       1.5f, 2, 3},
      {"ScaleBy", [](Node* n) { n->setScale(0.5f); }, [] { return gw::ScaleBy::create(1, 3); },
       [](Node* n) { return n->scaleY(); }, 0.5f, 0.75f, 1, 1.5f},
      {"RotateTo", none, [] { return gw::RotateTo::create(1, 90); }, rot, 0, 22.5f, 45, 90},
      {"RotateTo short way across 180", [](Node* n) { n->setRotation(170); },
       [] { return gw::RotateTo::create(1, -170); }, rot, 170, 175, 180, -170},
      {"RotateTo half turn goes clockwise", none, [] { return gw::RotateTo::create(1, -180); }, rot, 0, 45,
       90, -180},
      {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return gw::RotateBy::create(1, -720); }, rot, 10,
       -170, -350, -710},
      {"JumpBy x", none,
       [] {
         return gw::JumpBy::create(1, {100, 20}, 50, 2);
       },
       x, 0, 25, 50, 100},
      // frac = fmod(2t, 1): top of the first hop at t = 0.25, ground at 0.5.
      {"JumpBy y", none,
       [] {
         return gw::JumpBy::create(1, {100, 20}, 50, 2);
       },
       y, 0, 55, 10, 20},
      {"JumpTo y", [](Node* n) { n->setPosition(0, 100); },
       [] {
         return gw::JumpTo::create(1, {0, 60}, 30, 1);
       },
       y, 100, 90 + 4 * 30 * 0.25f * 0.75f, 80 + 30, 60},
      {"FadeTo", none, [] { return gw::FadeTo::create(1, 55); }, opacity, 255, 205, 155, 55},
      {"FadeIn from current", [](Node* n) { n->setOpacity(55); }, [] { return gw::FadeIn::create(1); },
       opacity, 55, 105, 155, 255},
      {"FadeOut", none, [] { return gw::FadeOut::create(1); }, opacity, 255, 191, 128, 0},
      {"TintTo", none, [] { return gw::TintTo::create(1, 55, 0, 0); },
       [](Node* n) { return float(n->color().r); }, 255, 205, 155, 55},
      {"TintBy clamps",
       [](Node* n) {
         n->setColor({100, 0, 0});
       },
       [] { return gw::TintBy::create(1, 0, 0, -40); }, [](Node* n) { return float(n->color().b); }, 0, 0, 0,
       0},
      {"TintBy",
       [](Node* n) {
         n->setColor({100, 0, 0});
       },
       [] { return gw::TintBy::create(1, 100, 0, 0); }, [](Node* n) { return float(n->color().r); }, 100, 125,
       150, 200},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    c.setup(n);
    n->runAction(c.make());
    const std::pair<int, float> samples[] = {{kStepsToT0, c.at0},
                                             {kStepsToQuarter, c.atQuarter},
                                             {kStepsToHalf, c.atHalf},
                                             {kStepsToEnd, c.atEnd}};
    int stepped = 0;
    for (auto [steps, expected] : samples) {
      // The sample points are totals since the start, so only the difference is stepped: 1, 15, 15
      // and 30 frames.
      step(steps - stepped);
      stepped = steps;
      SCOPED_TRACE(steps);
      // The wrapping is for angles, which may differ from the expected value by a full turn on the
      // way; for other properties a difference under 180 passes through unchanged.
      EXPECT_NEAR(wrapDegrees(c.read(n) - expected), 0, 0.51f);  // opacity rounds; angles mod 360
      if (steps == kStepsToEnd) {
        // Compared without wrapping, so RotateTo must finish on the very angle it was given: -170
        // and not the equal 190 that a turn of +20 from 170 leads to.
        EXPECT_EQ(c.read(n), expected);  // lands exactly
      }
    }
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

// The start is taken by runAction and not by the first step. The move then writes positions
// computed from that start, so the change made in between is lost and the end is (5, 5) + (10, 0),
// not (110, 0).
TEST_F(ActionIntervalTest, MoveByStartsWhereTheNodeIsWhenRun) {
  Node* n = addNode();
  n->setPosition(5, 5);
  n->runAction(gw::MoveBy::create(1, {10, 0}));
  n->setPosition(100, 0);  // the first step puts it back on the path from (5, 5)
  step(kStepsToEnd);
  EXPECT_EQ(n->position(), (gw::Vec2{15, 5}));
}

TEST_F(ActionIntervalTest, ZeroDurationCompletesOnTheFirstStep) {
  Node* n = addNode();
  n->runAction(gw::MoveTo::create(0, {7, 8}));
  n->runAction(gw::ActionInterval::create(0));
  // Even an action without length waits for a step. Elapsed time over duration would be 0/0 there,
  // yet the move has to arrive at its target.
  EXPECT_EQ(n->numberOfRunningActions(), 2u);
  step();
  EXPECT_EQ(n->position(), (gw::Vec2{7, 8}));
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, RoundDurationsEndOnTheirFrame) {
  // 0.5 s after the first step is 30 frames of 1/60 s; float sums must not push it to 31.
  for (float duration : {0.1f, 0.3f, 0.5f, 0.8f, 1.1f, 2.0f}) {
    SCOPED_TRACE(duration);
    Node* n = addNode();
    n->runAction(gw::DelayTime::create(duration));
    // Rounded rather than cut, because a float product slightly below a whole number would
    // otherwise lose a frame. For 0.3 s this gives 18.
    int frames = static_cast<int>(std::lround(duration * 60));
    // For 0.3 s, 18 steps are only 17 advances, so the action must still be running; the next step
    // is the 18th advance and must end it.
    step(frames);  // first tick + frames − 1 advances
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(ActionIntervalTest, ReversesUndoTheirAction) {
  Node* n = addNode();
  n->setPosition(3, 4);
  n->setScale(2);
  n->setRotation(30);
  // Held by reference because each action is asked for its reverse after it has run. At 0.2 s a
  // run takes 12 advances and the first step, hence 13 steps.
  gw::RefPtr<gw::FiniteTimeAction> forward[] = {gw::MoveBy::create(0.2f, {10, -6}),
                                                gw::ScaleBy::create(0.2f, 4), gw::RotateBy::create(0.2f, 100),
                                                gw::JumpBy::create(0.2f, {5, 5}, 9, 3)};
  for (auto& a : forward) {
    n->runAction(a.get());
    step(13);
    // The reverse is taken from an action that has already been played, so it must be built from
    // the action's parameters and not from how far it has got.
    n->runAction(a->reverse());
    step(13);
  }
  EXPECT_NEAR(n->position().x, 3, 1e-4);
  EXPECT_NEAR(n->position().y, 4, 1e-4);
  EXPECT_NEAR(n->scale(), 2, 1e-5);
  EXPECT_NEAR(n->rotation(), 30, 1e-4);
  // Actions with an absolute target have no reverse, as they are not told where the node will
  // start.
  EXPECT_EQ(gw::MoveTo::create(1, {1, 1})->reverse(), nullptr);
  EXPECT_EQ(gw::RotateTo::create(1, 1)->reverse(), nullptr);
}

TEST_F(ActionIntervalTest, ClonesRunFromTheirOwnStart) {
  Node* a = addNode();
  Node* b = addNode();
  b->setPosition(100, 0);
  gw::RefPtr<gw::MoveBy> move = gw::MoveBy::create(0.5f, {10, 0});
  a->runAction(move.get());
  // The original is partly done when it is cloned. The clone must begin afresh at b's own 100 and
  // travel the full 10, taking over neither the elapsed time nor a's start.
  step(10);
  b->runAction(move->clone());
  step(40);
  EXPECT_EQ(a->position().x, 10);
  EXPECT_EQ(b->position().x, 110);
}

// Angles fold into the range above -180 up to and including 180, so both half turns become +180,
// which is why a half turn goes clockwise. Several turns fold too: 719 - 720 = -1.
TEST_F(ActionIntervalTest, RotateToFoldsTheTurn) {
  const std::pair<float, float> cases[] = {{0, 0},     {180, 180},  {-180, 180}, {181, -179}, {-181, 179},
                                           {540, 180}, {-540, 180}, {719, -1},   {360, 0},    {90.5f, 90.5f}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(gw::RotateTo::foldAngle(in), out) << in;
}

}  // namespace
