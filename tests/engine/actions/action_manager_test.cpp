/*
 * Checks how a node's actions follow its life: waiting before it enters the scene, pausing when it
 * leaves, stopping on cleanup or destruction. Each test queues actions through the node, advances
 * whole frames with step and reads back position or action count. The frame counts rest on one
 * rule: an action's first tick applies its start and later ticks add time, so a one-second move on
 * a running node needs 61 steps. Stepping also drains the autorelease pool, so a node outside the
 * tree needs a reference of its own to survive.
 */
#include "engine/actions/action_manager.h"

#include <gtest/gtest.h>

#include "engine/actions/action_composite.h"
#include "engine/actions/call_func.h"
#include "engine/actions/move.h"
#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;

class ActionManagerTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
  }
  gw::Scene* scene_ = nullptr;
};

TEST_F(ActionManagerTest, ActionsOnANodeNotYetRunningWaitUntilItEnters) {
  Node* n = Node::create();
  gw::RefPtr<Node> keep = n;
  n->runAction(gw::MoveBy::create(0.5f, {30, 0}));
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  // Forty frames outlast the 0.5 s move, so an unchanged position shows that it waited rather than
  // ran slowly.
  step(40);
  EXPECT_EQ(n->position().x, 0);
  scene_->addChild(n);
  step(16);  // first tick on entering, then 15 frames = 0.25 s
  EXPECT_NEAR(n->position().x, 15, 1e-3);
  step(15);
  EXPECT_EQ(n->position().x, 30);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, LeavingPausesAndEnteringResumes) {
  Node* n = Node::create();
  gw::RefPtr<Node> keep = n;
  scene_->addChild(n);
  n->runAction(gw::MoveBy::create(1, {60, 0}));
  // One start tick plus 30 frames is 0.5 s, half of the 60 units, so x is 30 when the node leaves.
  step(31);
  scene_->removeChild(n, false);
  step(100);
  EXPECT_NEAR(n->position().x, 30, 1e-3);
  scene_->addChild(n);
  // Thirty frames are enough here: a resumed action keeps its elapsed time and takes no second
  // start tick.
  step(30);
  EXPECT_EQ(n->position().x, 60);

  n->runAction(gw::MoveBy::create(1, {60, 0}));
  n->pauseSchedulerAndActions();
  step(30);
  EXPECT_EQ(n->position().x, 60);
  n->resumeSchedulerAndActions();
  // Paused before its first tick, the move still needs its start tick plus 60 frames.
  step(61);
  EXPECT_EQ(n->position().x, 120);
}

TEST_F(ActionManagerTest, RemovingWithCleanupStopsForGood) {
  Node* n = Node::create();
  gw::RefPtr<Node> keep = n;
  scene_->addChild(n);
  n->runAction(gw::MoveBy::create(1, {60, 0}));
  step(31);
  scene_->removeChild(n, true);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  scene_->addChild(n);
  step(60);
  EXPECT_NEAR(n->position().x, 30, 1e-3);
}

TEST_F(ActionManagerTest, TagsFindAndStopOneAction) {
  Node* n = Node::create();
  scene_->addChild(n);
  gw::Action* a = gw::MoveBy::create(1, {60, 0});
  a->setTag(5);
  gw::Action* b = gw::RepeatForever::create(gw::MoveBy::create(1, {0, 60}));
  b->setTag(6);
  n->runAction(a);
  n->runAction(b);
  EXPECT_EQ(n->getActionByTag(5), a);
  EXPECT_EQ(n->getActionByTag(6), b);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  n->stopActionByTag(6);
  EXPECT_EQ(n->getActionByTag(6), nullptr);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);
  // The full second passes, so y staying 0 shows the stopped repeat never moved the node.
  step(61);
  EXPECT_EQ(n->position(), (gw::Vec2{60, 0}));
}

TEST_F(ActionManagerTest, ChangesFromInsideACallbackAreSafe) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene_->addChild(a);
  scene_->addChild(b);
  b->runAction(gw::RepeatForever::create(gw::MoveBy::create(1, {60, 0})));
  int later = 0;
  a->runAction(gw::CallFuncN::create([&, b](Node* self) {
    b->stopAllActions();                                      // another node's action, later in the list
    self->runAction(gw::CallFunc::create([&] { ++later; }));  // waits for the next frame
    self->runAction(gw::MoveBy::create(1, {0, 10}));
    b->removeFromParent();  // b dies here
  }));
  // The callback's own action ends in this frame while the two it queued stay, hence a count of 2.
  step();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(a->numberOfRunningActions(), 2u);
  step();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(scene_->children().size(), 1u);
}

TEST_F(ActionManagerTest, ANodeDestroyedOutsideTheTreeTakesItsActionsWithIt) {
  auto& manager = gw::Director::get().actionManager();
  Node* n = Node::create();
  n->retain();
  gw::RefPtr<gw::Action> a = gw::MoveBy::create(1, {1, 1});
  n->runAction(a.get());
  EXPECT_EQ(a->referenceCount(), 3u);  // ours, the pool's, the manager's
  n->release();
  step();  // the pool lets go of the node: it dies and its actions are dropped
  EXPECT_EQ(a->referenceCount(), 1u);
  EXPECT_EQ(a->target(), nullptr);
  // One more update after the target has died: the manager must hold no entry that leads back to
  // the node.
  manager.update(gwtest::kFrame);
}

TEST_F(ActionManagerTest, RunningARunningActionAgainRestartsIt) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene_->addChild(a);
  scene_->addChild(b);
  gw::RefPtr<gw::Action> move = gw::MoveBy::create(1, {60, 0});
  a->runAction(move.get());
  step(31);
  a->runAction(move.get());  // same node: starts over from here, stepped once per frame
  EXPECT_EQ(a->numberOfRunningActions(), 1u);
  // The restarted move covers 30 units in 0.5 s from x = 30, ending at 60.
  step(31);
  EXPECT_NEAR(a->position().x, 60, 1e-3);
  b->runAction(move.get());  // another node: it moves there
  EXPECT_EQ(a->numberOfRunningActions(), 0u);
  step(61);
  EXPECT_NEAR(a->position().x, 60, 1e-3);
  EXPECT_EQ(b->position().x, 60);
}

}  // namespace
