/*
 * Runs moves wrapped in ActionEase and compares the node's position on the frames with what the
 * matching gw::easing function gives for the same progress. A case pairs a way to wrap an action
 * with the curve it should follow, so the wrapper and the free functions are held to each other
 * rather than to tables of numbers. Progress is counted as elsewhere in these tests: the first
 * step applies t = 0 and each later one adds 1/60 s. Reversing, stopping and null inner actions
 * are covered as well.
 */
#include "engine/actions/action_ease.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/action_composite.h"
#include "engine/actions/move.h"
#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;
namespace ez = gw::easing;

class ActionEaseTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, because the scene is run on top of it.
    EngineTest::SetUp();
    scene_ = runScene();
  }
  gw::Scene* scene_ = nullptr;
};

// The wrapper is stored as a function because an action needs a fresh inner move for its run; the
// curve is the expected mapping from linear to eased progress.
struct EaseCase {
  const char* name;
  std::function<gw::ActionInterval*(gw::ActionInterval*)> wrap;
  std::function<float(float)> curve;
};

TEST_F(ActionEaseTest, WrappersMapTheInnerProgressThroughTheirCurve) {
  // Curves with a second parameter go through lambdas that fix it, and those with one are passed
  // directly. Where the wrapper gets no parameter but the curve does, the case pins the default:
  // 0.3 for elastic in and 0.45 for elastic in-out. The plain kBounce and kElastic values must
  // leave progress unchanged.
  const EaseCase cases[] = {
      {"EaseIn", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kRateIn, 2.5f); },
       [](float t) { return ez::rateIn(t, 2.5f); }},
      {"EaseOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kRateOut, 2); },
       [](float t) { return ez::rateOut(t, 2); }},
      {"EaseInOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kRateInOut, 3); },
       [](float t) { return ez::rateInOut(t, 3); }},
      {"EaseBackIn", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBackIn); }, ez::backIn},
      {"EaseBackOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBackOut); },
       ez::backOut},
      {"EaseBackInOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBackInOut); },
       ez::backInOut},
      {"EaseBounceIn", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBounceIn); },
       ez::bounceIn},
      {"EaseBounceOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBounceOut); },
       ez::bounceOut},
      {"EaseBounceInOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBounceInOut); },
       ez::bounceInOut},
      {"EaseElasticIn", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kElasticIn); },
       [](float t) { return ez::elasticIn(t, 0.3f); }},
      {"EaseElasticOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kElasticOut, 0.4f); },
       [](float t) { return ez::elasticOut(t, 0.4f); }},
      {"EaseElasticInOut", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kElasticInOut); },
       [](float t) { return ez::elasticInOut(t, 0.45f); }},
      {"EaseBounce is linear", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kBounce); },
       [](float t) { return t; }},
      {"EaseElastic is linear", [](auto* a) { return gw::ActionEase::create(a, gw::EaseCurve::kElastic); },
       [](float t) { return t; }},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    scene_->addChild(n);
    n->setPosition(100, 0);
    n->runAction(c.wrap(gw::MoveTo::create(1, {400, 0})));
    // 61 steps take t from 0 to 1 inclusive. For a linear case, frame 31 has t = 0.5 and expects
    // 100 + 300 * 0.5 = 250.
    for (int frame = 1; frame <= 61; ++frame) {
      step();
      float t = (frame - 1) / 60.0f;
      // An assertion that stops the test at the first wrong frame, as the remaining frames of a
      // wrong curve would only repeat the failure.
      ASSERT_NEAR(n->position().x, 100 + 300 * c.curve(t), 0.02f) << "frame " << frame;
    }
    // No tolerance here: whatever rounding the curve has near its end, the last step must put the
    // node on the target itself.
    EXPECT_EQ(n->position().x, 400);  // lands exactly
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->removeFromParent();
  }
}

TEST_F(ActionEaseTest, PlainBounceCoversEqualDistancesInEqualTimes) {
  Node* n = Node::create();
  scene_->addChild(n);
  n->runAction(gw::Sequence::create(
      gw::ActionEase::create(gw::MoveBy::create(0.5f, {300, 0}), gw::EaseCurve::kBounce),
      gw::ActionEase::create(gw::MoveBy::create(0.5f, {300, 0}), gw::EaseCurve::kBounce), nullptr));
  // This step applies t = 0, so the distances measured below start from a node that has not moved
  // yet.
  step();
  float last = n->position().x;
  for (int i = 0; i < 60; ++i) {
    step();
    // 300 units over 30 frames make 10 per frame. The 60 frames include the handover from the
    // first move to the second, so easing at either end or a lost frame between them would show up
    // as a different distance.
    EXPECT_NEAR(n->position().x - last, 10, 1e-3);
    last = n->position().x;
  }
}

TEST_F(ActionEaseTest, ReversedWrappersUseTheMirroredCurve) {
  struct Case {
    const char* name;
    // Held by reference because all cases are built before the first one is run, and frames pass
    // in between.
    gw::RefPtr<gw::ActionInterval> forward;
    std::function<float(float)> reversed_curve;
  };
  // Reversing swaps an in curve for its out curve and keeps an in-out curve. elasticOut needs a
  // lambda even without a second argument, since a std::function made straight from it could not
  // use the default.
  Case cases[] = {
      {"back in → back out", gw::ActionEase::create(gw::MoveBy::create(1, {300, 0}), gw::EaseCurve::kBackIn),
       ez::backOut},
      {"bounce out → bounce in",
       gw::ActionEase::create(gw::MoveBy::create(1, {300, 0}), gw::EaseCurve::kBounceOut), ez::bounceIn},
      {"elastic in → elastic out",
       gw::ActionEase::create(gw::MoveBy::create(1, {300, 0}), gw::EaseCurve::kElasticIn),
       [](float t) { return ez::elasticOut(t); }},
      {"in-out → in-out",
       gw::ActionEase::create(gw::MoveBy::create(1, {300, 0}), gw::EaseCurve::kRateInOut, 2),
       [](float t) { return ez::rateInOut(t, 2); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    scene_->addChild(n);
    // The reversed move goes by -300, so the node starts at 300 and should come back to 0.
    n->setPosition(300, 0);
    n->runAction(c.forward->reverse());
    step(31);
    // At t = 0.5 an in curve and its out curve give different values, so a reverse that kept the
    // forward curve would miss this position even though it reached the same end.
    EXPECT_NEAR(n->position().x, 300 - 300 * c.reversed_curve(0.5f), 0.02f);
    step(30);
    EXPECT_NEAR(n->position().x, 0, 1e-3);
    n->removeFromParent();
  }
  // The wrapper can only be reversed if its inner action can: MoveTo gives null, so the wrapper
  // does too. Wrapping null also gives null.
  EXPECT_EQ(gw::ActionEase::create(gw::MoveTo::create(1, {}), gw::EaseCurve::kBackOut)->reverse(), nullptr);
  EXPECT_EQ(gw::ActionEase::create(nullptr, gw::EaseCurve::kBackOut), nullptr);
}

TEST_F(ActionEaseTest, StoppingAnEasedActionLeavesTheNodeWhereItIs) {
  Node* n = Node::create();
  scene_->addChild(n);
  gw::Action* a =
      n->runAction(gw::ActionEase::create(gw::MoveBy::create(1, {300, 0}), gw::EaseCurve::kElasticOut));
  // Stopped after 19/60 s, well inside the move. The 50 further steps would have carried it past
  // its end, so x must match exactly and not merely be close.
  step(20);
  float x = n->position().x;
  n->stopAction(a);
  step(50);
  EXPECT_EQ(n->position().x, x);
}

}  // namespace
