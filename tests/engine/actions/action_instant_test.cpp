/*
 * Checks that instant actions do nothing when they are added, take full effect on the next step
 * and are gone from the node after it. A table covers the visibility actions and their reverses,
 * with the state before and after; a second test covers placing a node and a node that removes
 * itself while another action is waiting.
 */
#include "engine/actions/action_instant.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;

class ActionInstantTest : public gwtest::EngineTest {};

TEST_F(ActionInstantTest, InstantsApplyOnTheirFirstStepAndFinish) {
  struct Case {
    const char* name;
    bool visible_before;
    std::function<gw::FiniteTimeAction*()> make;
    bool visible_after;
  };
  // The toggles appear from both starting states, as their result depends on what they find. The
  // reversed cases start from the state that the reverse has to change, so an action that did
  // nothing would fail.
  const Case cases[] = {
      {"Hide", true, [] { return gw::Hide::create(); }, false},
      {"Show", false, [] { return gw::Show::create(); }, true},
      {"Toggle on", false, [] { return gw::ToggleVisibility::create(); }, true},
      {"Toggle off", true, [] { return gw::ToggleVisibility::create(); }, false},
      {"Hide reversed", false, [] { return gw::Hide::create()->reverse(); }, true},
      {"Show reversed", true, [] { return gw::Show::create()->reverse(); }, false},
      {"nothing", true, [] { return gw::ActionInstant::create(); }, true},
  };
  gw::Scene* scene = runScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    scene->addChild(n);
    n->setVisible(c.visible_before);
    n->runAction(c.make());
    // Adding the action must not apply it yet; the change belongs to the step below.
    EXPECT_EQ(n->isVisible(), c.visible_before);
    step();
    EXPECT_EQ(n->isVisible(), c.visible_after);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
  }
}

TEST_F(ActionInstantTest, PlaceAndRemoveSelf) {
  gw::Scene* scene = runScene();
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(gw::Place::create({12, -3}));
  step();
  EXPECT_EQ(n->position(), (gw::Vec2{12, -3}));
  // Removal drops the parent's reference to the node, and the checks below still read it, so the
  // test holds one of its own.
  gw::RefPtr<Node> keep = n;
  // Added before the second Place and run in the same step, so the node's list of actions is
  // cleared while that step is still working through it.
  n->runAction(gw::RemoveSelf::create());
  n->runAction(gw::Place::create({0, 0}));  // stopped by the removal's cleanup
  step();
  EXPECT_EQ(n->parent(), nullptr);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

}  // namespace
