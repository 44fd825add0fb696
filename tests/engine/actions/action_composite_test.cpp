/*
 * Runs composite actions on one node frame by frame and checks both the final state and the exact
 * frame at which each part took effect. Instant actions built by mark() append the node's position
 * and the frame number to log_, while run() advances the engine and keeps that number current.
 * Comparing log_ with literal strings therefore checks order, timing and state together. The first
 * step after runAction applies time zero and later ones add 1/60 s, so a composite of d seconds
 * ends on frame 60d + 1.
 */
#include "engine/actions/action_composite.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "engine/actions/action_instant.h"
#include "engine/actions/call_func.h"
#include "engine/actions/fade.h"
#include "engine/actions/move.h"
#include "engine/actions/transform.h"
#include "engine/base/ref_array.h"
#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;
using gw::Vec2;

class ActionCompositeTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand, and
    // before a scene is run.
    EngineTest::SetUp();
    scene_ = runScene();
    node_ = Node::create();
    scene_->addChild(node_);
  }
  /// An instant action that writes what the node looks like into the log.
  gw::CallFunc* mark(const std::string& name) {
    // The lambda reads node_ and frame_ when the action fires, not when it is built, so an entry
    // shows what earlier parts have already done. The int casts cut toward zero: a position of
    // 59.99 would be logged as 59 and fail the comparison.
    return gw::CallFunc::create([this, name] {
      log_.push_back(name + "@" + std::to_string(frame_) + " x=" + std::to_string(int(node_->position().x)) +
                     " y=" + std::to_string(int(node_->position().y)));
    });
  }
  /// Steps n frames counting them.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so a callback fired inside step() logs the number of the frame
      // being run, starting at 1.
      ++frame_;
      step();
    }
  }
  gw::Scene* scene_ = nullptr;
  Node* node_ = nullptr;
  std::vector<std::string> log_;
  // GoogleTest builds a new fixture for each test, so the count and the log start from nothing
  // every time. A direct Director step bypasses this counter.
  int frame_ = 0;
};

TEST_F(ActionCompositeTest, SequenceRunsPartsInTurnWithInstantsAtTheirBoundary) {
  node_->runAction(gw::Sequence::create(mark("start"), gw::MoveBy::create(0.5f, {60, 0}), mark("mid"),
                                        gw::MoveBy::create(0.5f, {0, 60}), mark("end"), nullptr));
  run(31);  // first tick + 30 frames = 0.5 s
  // "mid" fires in the same step that ends the first move and already sees x at its final 60, so
  // the boundary costs no extra frame.
  EXPECT_EQ(log_, (std::vector<std::string>{"start@1 x=0 y=0", "mid@31 x=60 y=0"}));
  EXPECT_EQ(node_->position(), (Vec2{60, 0}));
  // 15 frames are 0.25 s, half of the second move, hence y = 30 below.
  run(15);
  EXPECT_NEAR(node_->position().y, 30, 1e-3);
  run(15);
  EXPECT_EQ(log_.back(), "end@61 x=60 y=60");
  EXPECT_EQ(node_->position(), (Vec2{60, 60}));
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, SequenceFinishesEveryPartWhenOneStepCoversSeveral) {
  node_->runAction(gw::Sequence::create(
      {gw::MoveBy::create(0.01f, {10, 0}), mark("a"), gw::MoveBy::create(0.01f, {0, 10}), mark("b"),
       gw::Sequence::create(gw::MoveTo::create(0.01f, {-5, -5}), mark("c"), nullptr),
       gw::ScaleTo::create(0.02f, 3)}));
  // This step applies time zero, so the first move has not finished and nothing behind it may fire
  // yet.
  run(1);
  EXPECT_TRUE(log_.empty());
  gw::Director::get().step(1.0f);  // one long frame covers every part
  // The parts last 0.05 s in all, so the one-second step passes every boundary. Each move must be
  // brought to its end before the next mark runs: "a" sees x = 10 and "b" sees y = 10 as well. The
  // frame stays at 1 because the step did not go through run().
  EXPECT_EQ(log_, (std::vector<std::string>{"a@1 x=10 y=0", "b@1 x=10 y=10", "c@1 x=-5 y=-5"}));
  EXPECT_EQ(node_->scale(), 3);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, SequenceOfInstantsRunsAllOnTheFirstStep) {
  node_->runAction(gw::Sequence::create(mark("a"), gw::Place::create({4, 2}), mark("b"), nullptr));
  run(1);
  // "b" sees the position set by Place, so the instants take effect one after another within the
  // step rather than being gathered up and applied at its end.
  EXPECT_EQ(log_, (std::vector<std::string>{"a@1 x=0 y=0", "b@1 x=4 y=2"}));
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, SequenceBuildersAgree) {
  gw::Array* array = gw::Array::create();
  array->addObject(gw::MoveBy::create(0.1f, {1, 0}));
  array->addObject(Node::create());  // not an action: skipped
  array->addObject(gw::MoveBy::create(0.2f, {2, 0}));
  // A va_list can only be made inside a variadic function, so this lambda stands in for a caller
  // that forwards its own arguments. Its list is ended by a null cast to the action type, so that
  // the value read as an action pointer was also passed as one.
  auto fromList = [](gw::FiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    gw::Sequence* s = gw::Sequence::createWithVariableList(first, args);
    va_end(args);
    return s;
  };
  // Four ways to build the same pair of moves. In the second, the null ends the list and the
  // five-second move behind it must be ignored, otherwise the size would be 3 and the duration
  // 5.3. The third must drop the plain node from the array.
  gw::Sequence* sequences[] = {
      gw::Sequence::createWithTwoActions(gw::MoveBy::create(0.1f, {1, 0}), gw::MoveBy::create(0.2f, {2, 0})),
      gw::Sequence::create(gw::MoveBy::create(0.1f, {1, 0}), gw::MoveBy::create(0.2f, {2, 0}), nullptr,
                           gw::MoveBy::create(5, {})),
      gw::Sequence::createWithArray(array),
      fromList(gw::MoveBy::create(0.1f, {1, 0}), gw::MoveBy::create(0.2f, {2, 0}),
               static_cast<gw::FiniteTimeAction*>(nullptr)),
  };
  for (gw::Sequence* s : sequences) {
    EXPECT_EQ(s->size(), 2u);
    EXPECT_FLOAT_EQ(s->duration(), 0.3f);
  }
  // The same array gives 0.2 here and not 0.3, since parts that run side by side last as long as
  // the longest one, not as their sum.
  gw::Spawn* spawn = gw::Spawn::createWithArray(array);
  EXPECT_FLOAT_EQ(spawn->duration(), 0.2f);
  // An empty list still yields a usable sequence of zero length, not null.
  EXPECT_EQ(gw::Sequence::create(std::vector<gw::FiniteTimeAction*>{})->duration(), 0);
}

TEST_F(ActionCompositeTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
  node_->runAction(gw::Spawn::create(
      gw::MoveBy::create(1, {60, 0}), gw::FadeTo::create(0.5f, 0),
      gw::Sequence::create(gw::DelayTime::create(0.25f), mark("quarter"), nullptr), nullptr));
  run(31);
  EXPECT_EQ(node_->opacity(), 0);
  EXPECT_NEAR(node_->position().x, 30, 1e-3);
  // The delay ends after 15 advances, on frame 16. The logged x is already that frame's 15, not
  // the 14 of frame 15, so the move listed first in the spawn is applied before the sequence's
  // callback.
  EXPECT_EQ(log_, (std::vector<std::string>{"quarter@16 x=15 y=0"}));
  // Frame 60 is only 59/60 s into the move, so the spawn must still be running although its fade
  // and its sequence ended long before.
  run(29);
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
  run(1);
  EXPECT_EQ(node_->position().x, 60);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, RepeatRunsItsPartTheGivenTimes) {
  node_->runAction(
      gw::Repeat::create(gw::Sequence::create(gw::MoveBy::create(0.5f, {10, 0}), mark("lap"), nullptr), 3));
  run(31);
  EXPECT_NEAR(node_->position().x, 10, 1e-4);
  run(60);
  EXPECT_EQ(node_->position().x, 30);
  // The laps end exactly 30 frames apart, so starting the next lap costs no frame, and each one
  // moves on from where the last stopped: 10, 20, 30.
  EXPECT_EQ(log_, (std::vector<std::string>{"lap@31 x=10 y=0", "lap@61 x=20 y=0", "lap@91 x=30 y=0"}));
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// With no duration to spread over frames, all four runs fall into a single step. A null part gives
// a null Repeat instead of one that fails when run.
TEST_F(ActionCompositeTest, RepeatOfAnInstantRunsEveryTimeAtOnce) {
  int calls = 0;
  node_->runAction(gw::Repeat::create(gw::CallFunc::create([&] { ++calls; }), 4));
  run(1);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
  EXPECT_EQ(gw::Repeat::create(nullptr, 2), nullptr);
}

TEST_F(ActionCompositeTest, RepeatForeverCarriesOverExcessTime) {
  // Runs of 1.5 frames: a restart that dropped the excess would fall behind.
  node_->runAction(gw::RepeatForever::create(gw::MoveBy::create(0.025f, {10, 0})));
  for (int n = 1; n <= 40; ++n) {
    run(1);
    // Distance for the whole elapsed time, with no rounding to laps: at n = 4, 0.05 s have passed,
    // which is two laps and x = 20. If the leftover half frame were lost, each lap would take two
    // frames and x would be only about 15.
    float expected = 10 * ((n - 1) / 60.0f) / 0.025f;
    ASSERT_NEAR(node_->position().x, expected, 1e-2) << "frame " << n;
  }
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

TEST_F(ActionCompositeTest, RepeatForeverRestartsFromWhereItEnded) {
  int laps = 0;
  node_->runAction(gw::RepeatForever::create(
      gw::Sequence::create(gw::MoveBy::create(0.1f, {5, 0}), gw::RotateBy::create(0.1f, 90),
                           gw::CallFunc::create([&] { ++laps; }), nullptr)));
  run(61);  // first tick + 1 s
  // A lap lasts 0.2 s, so one second holds five. The rotation adds up to 5 * 90 = 450 and is not
  // folded back into one turn.
  EXPECT_EQ(laps, 5);
  EXPECT_NEAR(node_->position().x, 25, 1e-3);
  EXPECT_NEAR(node_->rotation(), 450, 1e-2);
}

// A lap without length never uses up the step's time, so repeating until the time is spent would
// not end. The rule is one lap per step, ten for ten frames.
TEST_F(ActionCompositeTest, RepeatForeverOfAZeroLengthLapRunsItOncePerStep) {
  int calls = 0;
  node_->runAction(
      gw::RepeatForever::create(gw::Sequence::create(gw::CallFunc::create([&] { ++calls; }), nullptr)));
  run(10);
  EXPECT_EQ(calls, 10);
}

TEST_F(ActionCompositeTest, SpeedScalesTime) {
  node_->runAction(gw::Speed::create(gw::MoveBy::create(1, {60, 0}), 2));
  // 15 advances are 0.25 s of real time, doubled to 0.5 s for the inner move, so it is halfway. It
  // ends on frame 31 instead of 61.
  run(16);
  EXPECT_NEAR(node_->position().x, 30, 1e-3);
  run(15);
  EXPECT_EQ(node_->position().x, 60);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionCompositeTest, ReverseAndClonePlayTheWholeComposite) {
  // The sequence itself is not run; it is held by reference while its clone and then its reverse
  // are played. Both last 0.5 s, or 31 frames, which 40 steps cover.
  gw::RefPtr<gw::Sequence> seq =
      gw::Sequence::create(gw::MoveBy::create(0.2f, {10, 0}), gw::Hide::create(),
                           gw::ScaleBy::create(0.2f, 2), gw::DelayTime::create(0.1f), nullptr);
  node_->runAction(seq->clone());
  run(40);
  EXPECT_EQ(node_->position().x, 10);
  EXPECT_FALSE(node_->isVisible());
  EXPECT_EQ(node_->scale(), 2);
  // The reverse plays the parts backwards and inverts each: the delay, the scale back to 1, Show
  // in place of Hide, then the move by -10.
  node_->runAction(seq->reverse());
  run(40);
  EXPECT_NEAR(node_->position().x, 0, 1e-5);
  EXPECT_TRUE(node_->isVisible());
  EXPECT_NEAR(node_->scale(), 1, 1e-6);
  // One part without a reverse, here MoveTo, makes the reverse of the whole sequence null.
  EXPECT_EQ(gw::Sequence::create(gw::MoveTo::create(1, {}), gw::Show::create(), nullptr)->reverse(), nullptr);
  gw::RefPtr<gw::Action> spawn =
      gw::Spawn::create(gw::MoveBy::create(0.2f, {0, 8}), gw::Show::create(), nullptr)->reverse();
  node_->runAction(spawn.get());
  run(20);
  EXPECT_NEAR(node_->position().y, -8, 1e-5);
  EXPECT_FALSE(node_->isVisible());
}

TEST_F(ActionCompositeTest, StoppingACompositeLeavesTheNodeAsItIs) {
  // All four are built up front but run one after another, so references hold the later ones while
  // frames are stepped for the earlier. Each moves at 60 units per second and is only partly done
  // at 0.5 s, so one check on x fits them all.
  gw::RefPtr<gw::Action> actions[] = {
      gw::Sequence::create(gw::MoveBy::create(1, {60, 0}), gw::MoveBy::create(1, {0, 60}), nullptr),
      gw::Spawn::create(gw::MoveBy::create(1, {60, 0}), gw::RotateBy::create(2, 0), nullptr),
      gw::Repeat::create(gw::MoveBy::create(1, {60, 0}), 2),
      gw::RepeatForever::create(gw::MoveBy::create(1, {60, 0})),
  };
  for (auto& held : actions) {
    SCOPED_TRACE(&held - actions);
    gw::Action* a = held.get();
    node_->setPosition(0, 0);
    node_->runAction(a);
    run(31);
    node_->stopAction(a);
    Vec2 at = node_->position();
    EXPECT_NEAR(at.x, 30, 1e-3);
    // Another half second would bring a move that was still running to x = 60, so an exactly
    // unchanged position shows that the inner parts stopped along with their composite.
    run(30);
    EXPECT_EQ(node_->position(), at);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
  }
}

}  // namespace
