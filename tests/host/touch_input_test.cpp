/*
 * Sends finger events in view coordinates through TouchInput and checks what a layer in the
 * running scene receives in engine coordinates. The fixture sets up a letterboxed view and a
 * recording layer, and the tests compare the recorded entries in order of arrival. Together they
 * cover the life of a touch from down to up, points outside the view, and cancelling with fingers
 * still held.
 */
#include "host/touch_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/layer.h"
#include "support/engine_fixture.h"

namespace {

using gw::Touch;
using gw::Vec2;

// Holds the points as they were at the time of the event, because one Touch object serves a finger
// from down to up and its location changes on the way. The reference keeps the object alive after
// the up, so comparing pointers later is meaningful.
struct Seen {
  int phase;  // 0 began, 1 moved, 2 ended, 3 cancelled
  gw::RefPtr<Touch> touch;
  Vec2 location, previous, start;
};

class Recorder : public gw::Layer {
 public:
  std::vector<Seen> seen;
  void touchesBegan(const gw::TouchSet& s) override { add(0, s); }
  void touchesMoved(const gw::TouchSet& s) override { add(1, s); }
  void touchesEnded(const gw::TouchSet& s) override { add(2, s); }
  void touchesCancelled(const gw::TouchSet& s) override { add(3, s); }

 private:
  void add(int phase, const gw::TouchSet& s) {
    for (Touch* t : s) seen.push_back({phase, t, t->location(), t->previousLocation(), t->startLocation()});
  }
};

class TouchInputTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The 768x1024 design area is scaled by 400 / 1024 = 0.390625, which makes it 300 wide and
    // leaves (600 - 300) / 2 = 150 on either side.
    gw::Director::get().setViewSize({600, 400});  // letterboxed: design area 300 wide from x = 150
    gw::Scene* scene = runScene();
    recorder = gw::makeAutoreleased<Recorder>();
    recorder->setTouchEnabled(true);
    scene->addChild(recorder);
  }
  Recorder* recorder = nullptr;
};

TEST_F(TouchInputTest, OneTouchPerFingerFromDownToUpInEngineCoordinates) {
  grinwell::TouchInput input;
  // View y grows downwards and engine y upwards. Here x is (300 - 150) / 0.390625 = 384 and y is
  // 1024 - 200 / 0.390625 = 512.
  ASSERT_TRUE(input.down(0, {300, 200}));  // centre of the view
  ASSERT_TRUE(input.down(1, {150, 400}));  // bottom-left of the design area
  EXPECT_FALSE(input.down(0, {1, 1}));     // already down
  ASSERT_TRUE(input.move(0, {450, 0}));    // top-right
  ASSERT_TRUE(input.up(0, {450, 0}));
  ASSERT_TRUE(input.up(1, {300, 400}));
  EXPECT_FALSE(input.move(0, {1, 1}));  // lifted
  // Two downs, one move and two ups. The refused down and the refused move reached no layer.
  ASSERT_EQ(recorder->seen.size(), 5u);
  const auto& s = recorder->seen;
  EXPECT_EQ(s[0].location, Vec2(384, 512));
  EXPECT_EQ(s[1].location, Vec2(0, 0));
  EXPECT_EQ(s[2].phase, 1);
  EXPECT_EQ(s[2].location, Vec2(768, 1024));
  EXPECT_EQ(s[2].previous, Vec2(384, 512));
  EXPECT_EQ(s[2].start, Vec2(384, 512));
  EXPECT_EQ(s[3].phase, 2);
  EXPECT_EQ(s[3].touch.get(), s[0].touch.get());  // the same object all along
  EXPECT_EQ(s[3].location, Vec2(768, 1024));
  EXPECT_EQ(s[4].touch.get(), s[1].touch.get());
  EXPECT_EQ(s[4].location, Vec2(384, 0));  // lifted somewhere new: the end point is where it lifted
  // This finger never moved, so its up carries the step itself: the previous point is still that
  // of the down.
  EXPECT_EQ(s[4].previous, Vec2(0, 0));
  EXPECT_EQ(s[0].touch->id(), 0);
  EXPECT_EQ(s[1].touch->id(), 1);
}

// Off-view points land on the view's edge (600x400, design area from x = 150 to 450), so a drag from a
// parking place far away is no longer than the view.
TEST_F(TouchInputTest, PointsOffTheViewAreClampedOntoItsEdge) {
  struct Case {
    const char* what;
    Vec2 view;
    Vec2 engine;
  };
  const float nan = std::nanf("");
  // View x is held to 0 to 600, which gives (0 - 150) / 0.390625 = -384 and (600 - 150) / 0.390625
  // = 1152 in engine units. View y is held to 0 to 400, giving 1024 and 0. A point that is not a
  // number ends up at view (0, 0), the top left corner.
  const Case cases[] = {
      {"far right and below", {456456, 456456448}, {1152, 0}},
      {"far left and above", {-1e30f, -1e30f}, {-384, 1024}},
      {"infinite", {INFINITY, -INFINITY}, {1152, 1024}},
      {"not a number", {nan, nan}, {-384, 1024}},
      {"on the view", {300, 200}, {384, 512}},
  };
  grinwell::TouchInput input;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One recorder serves all the cases, so earlier entries are dropped to keep the indexes below
    // right.
    recorder->seen.clear();
    ASSERT_TRUE(input.down(0, {300, 200}));
    ASSERT_TRUE(input.move(0, c.view));
    ASSERT_TRUE(input.up(0, c.view));
    ASSERT_EQ(recorder->seen.size(), 3u);
    EXPECT_EQ(recorder->seen[1].location, c.engine);
    EXPECT_EQ(recorder->seen[2].location, c.engine);
  }
  // A down is clamped in the same way as a move or an up.
  ASSERT_TRUE(input.down(1, {-5, 9000}));
  EXPECT_EQ(recorder->seen.back().location, Vec2(-384, 0));
}

TEST_F(TouchInputTest, CancelAllEndsEveryFingerAndFreesTheirIds) {
  grinwell::TouchInput input;
  input.down(0, {300, 200});
  input.down(2, {300, 200});
  // The search counts upwards from the given id: 0 is held, so 1 is free, and from 2, also held,
  // it gives 3.
  EXPECT_EQ(input.freeFinger(0), 1);
  EXPECT_EQ(input.freeFinger(2), 3);
  input.cancelAll();
  ASSERT_EQ(recorder->seen.size(), 4u);
  // After the two downs the layer gets two cancels, not ends, so it can tell them from real lifts.
  EXPECT_EQ(recorder->seen[2].phase, 3);
  EXPECT_EQ(recorder->seen[3].phase, 3);
  EXPECT_FALSE(input.isDown(0));
  EXPECT_EQ(input.freeFinger(0), 0);
}

}  // namespace
