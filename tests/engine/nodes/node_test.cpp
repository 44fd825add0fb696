/*
 * Checks the transforms, child order, ownership and timers that nodes share. The geometry tests
 * use detached nodes, or a layer with no scene, because transforms need no running scene. The
 * timer test does need one: it moves a node in and out of the running scene and counts ticks to
 * see when its clock runs.
 */
#include "engine/nodes/node.h"

#include <gtest/gtest.h>

#include "engine/nodes/layer.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;
using gw::Rect;
using gw::Vec2;

class NodeTest : public gwtest::EngineTest {};

// One placement and the axis-aligned box it must give in the parent's space; rotation is in
// degrees, clockwise.
struct BoxCase {
  const char* name;
  Vec2 position, anchor;
  float width, height, sx, sy, rotation;
  Rect expected;
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
  const BoxCase cases[] = {
      {"centre anchor", {100, 200}, {0.5f, 0.5f}, 40, 20, 1, 1, 0, {80, 190, 40, 20}},
      {"corner anchor", {100, 200}, {0, 0}, 40, 20, 1, 1, 0, {100, 200, 40, 20}},
      {"scaled", {100, 200}, {0.5f, 0.5f}, 40, 20, 2, 0.5f, 0, {60, 195, 80, 10}},
      {"quarter turn", {100, 200}, {0.5f, 0.5f}, 40, 20, 1, 1, 90, {90, 180, 20, 40}},
      {"negative scale", {0, 0}, {0, 0}, 10, 10, -1, 1, 0, {-10, 0, 10, 10}},
      {"turn about corner", {0, 0}, {0, 0}, 10, 0, 1, 1, 90, {0, -10, 0, 10}},
  };
  // For "scaled", the box is 40 * 2 = 80 wide and 20 * 0.5 = 10 tall, so it starts at 100 - 40 =
  // 60 and 200 - 5 = 195. A quarter turn swaps width and height, and a negative scale must still
  // give a positive width.
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize({c.width, c.height});
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    Rect box = n->boundingBox();
    // The turned cases go through sine and cosine, so the results are compared with a tolerance.
    EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3);
    EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
  }
}

TEST_F(NodeTest, PositiveRotationTurnsClockwiseOnScreen) {
  Node* n = Node::create();
  n->setRotation(90);
  // The local +x axis points down the screen (−y) after a clockwise quarter turn.
  Vec2 p = n->nodeToParentTransform().apply({1, 0});
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, -1, 1e-6);
}

TEST_F(NodeTest, LayersScaleAboutTheirCentreButKeepOriginAtPosition) {
  gw::Layer* layer = gw::Layer::create();
  EXPECT_EQ(layer->contentSize(), (gw::Size{768, 1024}));
  layer->setPosition(0, -80);
  // The local origin sits at the position, so (10, 10) moves by (0, -80) to (10, -70).
  EXPECT_EQ(layer->convertToWorldSpace({10, 10}), (Vec2{10, -70}));
  layer->setScale(2);
  // The centre stays where it was; the rest spreads around it.
  Vec2 centre = layer->convertToWorldSpace({384, 512});
  EXPECT_NEAR(centre.x, 384, 1e-3);
  // The centre was at y = 512 - 80 = 432 before scaling and must stay there.
  EXPECT_NEAR(centre.y, 432, 1e-3);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderCountsAsNewest) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 1);
  parent->addChild(b, 0);
  parent->addChild(c, 1);
  EXPECT_EQ(parent->children(), (std::vector<Node*>{b, a, c}));
  // The z value doesn't change, yet a now counts as the newest child at 1 and moves behind c.
  parent->reorderChild(a, 1);
  EXPECT_EQ(parent->children(), (std::vector<Node*>{b, c, a}));
  parent->reorderChild(c, -1);
  EXPECT_EQ(parent->children(), (std::vector<Node*>{c, b, a}));
}

TEST_F(NodeTest, ChildWithAParentIsRefusedAndRemovalReleases) {
  Node* p1 = Node::create();
  Node* p2 = Node::create();
  Node* child = Node::create();
  p1->addChild(child);
  // The second parent is refused: the child isn't moved, and p2 stays empty.
  p2->addChild(child);
  EXPECT_EQ(child->parent(), p1);
  EXPECT_TRUE(p2->children().empty());
  child->retain();
  // Taken after the extra retain, so the count can be read safely after removal. Removing must
  // give up exactly one reference, the one p1 held.
  unsigned before = child->referenceCount();
  p1->removeChild(child);
  EXPECT_EQ(child->referenceCount(), before - 1);
  EXPECT_EQ(child->parent(), nullptr);
  child->release();
}

class Counter : public Node {
 public:
  static Counter* create() { return gw::makeAutoreleased<Counter>(); }
  void tick(float) { ++ticks; }
  int ticks = 0;
};

TEST_F(NodeTest, TimersWaitUntilTheNodeRunsAndStopWhenItLeaves) {
  gw::Scene* scene = runScene();
  Counter* node = Counter::create();
  node->retain();  // survives the frame's pool while detached
  node->schedule(schedule_selector(Counter::tick), 0);
  step(5);
  EXPECT_EQ(node->ticks, 0);  // not in the running scene yet
  scene->addChild(node);
  step(3);
  // Three steps give two ticks, because the first one after joining only starts the clock.
  EXPECT_EQ(node->ticks, 2);  // first update starts the clock
  // Passing false keeps the timer scheduled. It pauses while the node is out of the scene, then
  // goes on with its clock already started, so one step after the return gives the third tick.
  scene->removeChild(node, false);
  step(3);
  EXPECT_EQ(node->ticks, 2);
  scene->addChild(node);
  step(1);
  EXPECT_EQ(node->ticks, 3);
  node->release();
}

}  // namespace
