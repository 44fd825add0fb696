/*
 * Runs action shorthands on nodes in a live scene and checks the state they leave behind. The
 * first test is a table in which each row pairs a factory with a predicate; one loop gives a new
 * node the same starting pose, runs the action to its end and applies the predicate, so the
 * numbers in the rows depend on the pose set in that loop. The second test runs three callbacks in
 * sequence and adds a different weight for each, so a single total tells which of them ran and
 * with what arguments.
 */
#include "toolkit/KelActions.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/engine_fixture.h"
#include "toolkit/KelArray.h"

namespace {

class KelActionsTest : public gwtest::EngineTest {};

// The action comes from a function so that it is made only when its row runs. A ready-made
// autoreleased action would have to outlive the frames stepped for the rows before it.
struct EndCase {
  const char* name;
  std::function<gw::Action*()> make;
  std::function<bool(const gw::Node*)> check;
};

class Counter : public gw::Node {
 public:
  static Counter* create() { return gw::makeAutoreleased<Counter>(); }
  void hit() { ++hits; }
  // The right sender adds 10. A wrong one adds 1000, which no mix of the other callbacks could
  // hide in the total.
  void hitNode(gw::Node* n) { hits += n == this ? 10 : 1000; }
  // The pointer must lead to an int that is still alive when the action runs.
  void hitData(gw::Node*, void* data) { hits += *static_cast<int*>(data); }
  int hits = 0;
};

TEST_F(KelActionsTest, EachShorthandEndsWhereItsActionShould) {
  const EndCase cases[] = {
      {"move to", [] { return KelMoveTo::applyMove(0.2f, 50, 60); },
       [](const gw::Node* n) {
         return n->position() == gw::Vec2{50, 60};
       }},
      {"move by", [] { return KelMoveBy::applyMove(0.2f, 5, -6); },
       [](const gw::Node* n) {
         // The move is relative: (10, 10) plus (5, -6) gives (15, 4).
         return n->position() == gw::Vec2{15, 4};
       }},
      {"scale to", [] { return KelScaleTo::applyScale(0.2f, 3); },
       [](const gw::Node* n) { return n->scaleX() == 3 && n->scaleY() == 3; }},
      {"scale to xy", [] { return KelScaleTo::applyScale(0.2f, 2, 4); },
       [](const gw::Node* n) { return n->scaleX() == 2 && n->scaleY() == 4; }},
      {"scale by", [] { return KelScaleBy::applyScale(0.2f, 3); },
       [](const gw::Node* n) { return std::abs(n->scaleX() - 6) < 1e-4; }},
      {"rotate to", [] { return KelRotateTo::applyRotate(0.2f, 90); },
       [](const gw::Node* n) { return std::abs(n->rotation() - 90) < 1e-4; }},
      {"rotate by", [] { return KelRotateBy::applyRotate(0.2f, 45); },
       [](const gw::Node* n) { return std::abs(n->rotation() - 75) < 1e-4; }},
      {"jump to", [] { return KelJumpTo::applyJump(0.2f, 100, 10, 50, 2); },
       [](const gw::Node* n) {
         return n->position() == gw::Vec2{100, 10};
       }},
      {"jump by", [] { return KelJumpBy::applyJump(0.2f, 100, 0, 50, 2); },
       [](const gw::Node* n) {
         // The arc has come back down by the end, so only the offset (100, 0) is left on top of
         // (10, 10).
         return n->position() == gw::Vec2{110, 10};
       }},
      {"fade out", [] { return KelFadeOut::applyFadeOut(0.2f); },
       [](const gw::Node* n) { return n->opacity() == 0; }},
      {"fade to", [] { return KelFadeTo::applyFade(0.2f, 77); },
       [](const gw::Node* n) { return n->opacity() == 77; }},
      {"hide", [] { return KelHide::create(); }, [](const gw::Node* n) { return !n->isVisible(); }},
      {"sequence of array",
       [] {
         // The argument list has no count, so the closing nullptr marks its end.
         gw::Array* list = KelArray::setObjects(KelMoveBy::applyMove(0.1f, 10, 0),
                                                KelMoveBy::applyMove(0.1f, 0, 10), nullptr);
         return KelSequence::applyWithArray(list);
       },
       [](const gw::Node* n) {
         // Both moves are relative and run one after the other: (10, 10), then (20, 10), then (20,
         // 20).
         return n->position() == gw::Vec2{20, 20};
       }},
      {"spawn",
       [] {
         // The children last 0.1 and 0.2 seconds, so the move ends first and its result has to
         // stay while the scale goes on.
         return KelSpawn::applySpawn(KelMoveBy::applyMove(0.1f, 10, 0), KelScaleTo::applyScale(0.2f, 2),
                                     nullptr);
       },
       [](const gw::Node* n) {
         return n->position() == gw::Vec2{20, 10} && n->scaleX() == 2;
       }},
      {"repeat", [] { return KelRepeat::applyRepeat(KelMoveBy::applyMove(0.05f, 1, 0), 3); },
       [](const gw::Node* n) { return std::abs(n->position().x - 13) < 1e-4; }},
      {"eased", [] { return KelEaseBackOut::applyAction(KelMoveTo::applyMove(0.2f, 0, 0)); },
       [](const gw::Node* n) { return std::abs(n->position().x) < 1e-3; }},
  };
  gw::Scene* scene = runScene();
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Node* node = gw::Node::create();
    // The pose is away from zero so that relative and absolute actions end in different places.
    // Scaling by 3 gives 2 x 3 = 6, rotating by 45 gives 30 + 45 = 75, and three moves of 1 take x
    // from 10 to 13.
    node->setPosition(10, 10);
    node->setScale(2);
    node->setRotation(30);
    scene->addChild(node);
    node->runAction(c.make());
    // Twenty frames at 60 a second are about 0.33 seconds, enough for the longest rows at 0.2.
    step(20);
    EXPECT_TRUE(c.check(node));
    // A finished action must also have left the node.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(KelActionsTest, CallShorthandsReachTheirTarget) {
  gw::Scene* scene = runScene();
  Counter* counter = Counter::create();
  scene->addChild(counter);
  // The action keeps only the address, so this local has to live until the step below is done.
  int data = 100;
  counter->runAction(KelSequence::applySequence(
      KelCallFunc::create(counter, callfunc_selector(Counter::hit)),
      KelCallFuncN::create(counter, callfuncN_selector(Counter::hitNode)),
      KelCallFuncND::create(counter, callfuncND_selector(Counter::hitData), &data), nullptr));
  step(2);
  // One from hit, 10 from hitNode with the right sender and 100 read through the data pointer.
  EXPECT_EQ(counter->hits, 111);
}

}  // namespace
