/*
 * Feeds scripted touches to an XTLayer and checks which gesture it reports: swipe, long tap,
 * single tap or double tap. Recorder overrides the callbacks and stores each call with its point
 * and frame number, so tests can compare order, timing and values. Swipes and long taps are
 * reported while the touch end is handled, just before the ended callbacks. Taps are counted
 * instead and reported about a quarter second after the first one, which is why many tests run 30
 * more frames before they look at the result.
 */
#include "toolkit/XTLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "support/engine_fixture.h"
#include "support/touch_driver.h"

namespace {

using gw::Vec2;

struct Event {
  std::string name;
  Vec2 point;
  unsigned frame;
  // Only swipes fill in the direction, distance and speed; other events keep these defaults.
  int direction = -1;
  float distance = 0, speed = 0;
};

class Recorder : public XTLayer {
 public:
  static Recorder* create() { return gw::makeAutoreleased<Recorder>(); }
  std::vector<Event> events;

  void xtTouchesBegan(Vec2 p) override { add("began.point", p); }
  void xtTouchesMoved(Vec2 p) override { add("moved.point", p); }
  void xtTouchesEnded(Vec2 p) override { add("ended.point", p); }
  // Names of raw touch callbacks contain a dot, which gestures() uses to leave them out. The
  // suffix tells the point and set overloads apart when the order is checked.
  void xtTouchesBegan(const gw::TouchSet&) override { add("began.set", {}); }
  void xtTouchesMoved(const gw::TouchSet&) override { add("moved.set", {}); }
  void xtTouchesEnded(const gw::TouchSet&) override { add("ended.set", {}); }
  void xtTapGesture(Vec2 p) override { add("tap", p); }
  void xtDoubleTapGesture(Vec2 p) override { add("double", p); }
  void xtLongTapGesture(Vec2 p) override { add("long", p); }
  void xtSwipeGesture(XTTouchDirection d, float distance, float speed) override {
    add("swipe", {});
    // add has just pushed the event, so the swipe's values go onto the last element.
    events.back().direction = d;
    events.back().distance = distance;
    events.back().speed = speed;
  }

  /// Gesture events only (the raw touch callbacks left out).
  std::vector<Event> gestures() const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.name.find('.') == std::string::npos) out.push_back(e);
    return out;
  }

 private:
  void add(const char* name, Vec2 p) { events.push_back({name, p, gw::Director::get().frameCount()}); }
};

class XTLayerTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gw::Scene* scene = runScene();
    layer = Recorder::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
  }

  /// A stroke from a to b: down, one move per frame along the line, up at b after `frames` frames.
  void stroke(Vec2 a, Vec2 b, int frames) {
    touch.down(a);
    for (int i = 1; i <= frames; ++i) {
      step();
      Vec2 p = a + (b - a) * (static_cast<float>(i) / frames);
      // The move to b is left to the line after the loop, so a still stroke of one frame sends no
      // move at all.
      if (i < frames) touch.move(p);
    }
    if (!(a == b)) touch.move(b);
    touch.up(b);
  }
  /// Holds still for `frames` frames between down and up.
  void press(Vec2 p, int frames) {
    touch.down(p);
    step(frames);
    touch.up(p);
  }

  Recorder* layer = nullptr;
  gwtest::TouchDriver touch;
};

struct SwipeCase {
  const char* name;
  Vec2 from, to;
  int frames;
  int direction;
  float distance;
};

TEST_F(XTLayerTest, QuickStrokesPastThirtyPercentAreSwipes) {
  const SwipeCase cases[] = {
      {"right 300 in 200 ms", {200, 500}, {500, 500}, 12, XTTouchDirectionRight, 300},
      {"left 300", {500, 500}, {200, 500}, 12, XTTouchDirectionLeft, 300},
      {"up 400", {300, 200}, {300, 600}, 12, XTTouchDirectionUp, 400},
      {"down 400", {300, 700}, {300, 300}, 12, XTTouchDirectionDown, 400},
      {"right with a little drift", {100, 500}, {400, 560}, 6, XTTouchDirectionRight, 300},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    layer->events.clear();
    stroke(c.from, c.to, c.frames);
    step(30);
    auto g = layer->gestures();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].name, "swipe");
    EXPECT_EQ(g[0].direction, c.direction);
    // Distance is measured along the main axis. The drifting stroke moves 300 across and 60 up and
    // must give 300, not the diagonal of about 306.
    EXPECT_FLOAT_EQ(g[0].distance, c.distance);
    // Speed is in units per millisecond: 12 frames at 60 per second are 200 ms, so 300 units give
    // 1.5.
    float ms = c.frames * 1000.0f / 60;
    EXPECT_NEAR(g[0].speed, c.distance / ms, 0.02);
    EXPECT_EQ(layer->tapCount(), 0);
  }
}

TEST_F(XTLayerTest, FlickRightGivesDistanceAndSpeed) {
  stroke({200, 500}, {500, 500}, 12);  // 200 ms
  auto g = layer->gestures();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].direction, XTTouchDirectionRight);
  EXPECT_FLOAT_EQ(g[0].distance, 300);
  EXPECT_NEAR(g[0].speed, 1.5, 0.01);
}

struct NoSwipeCase {
  const char* name;
  Vec2 from, to;
  int frames;
  const char* expected;  // gesture reported after the tap wait, or "" for none
};

TEST_F(XTLayerTest, StrokesThatAreNoSwipe) {
  const NoSwipeCase cases[] = {
      // 200 units is under 30 % of 768: a tap, but a moved one reports nothing.
      {"short quick drag", {200, 500}, {400, 500}, 6, ""},
      {"diagonal |dx| = |dy|", {100, 100}, {500, 500}, 6, ""},
      {"too slow (31 frames)", {100, 500}, {500, 500}, 31, ""},
      {"still tap", {300, 300}, {300, 300}, 1, "tap"},
  };
  for (const NoSwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    layer->events.clear();
    // The 31-frame stroke lasts about 517 ms, too long for a swipe although 400 units is far
    // enough. The diagonal is quick and long, but neither axis is larger, so it has no direction.
    stroke(c.from, c.to, c.frames);
    // Half a second outlasts the tap wait, so a counted tap is settled before the next case uses
    // the same layer.
    step(30);
    auto g = layer->gestures();
    if (*c.expected) {
      ASSERT_EQ(g.size(), 1u);
      EXPECT_EQ(g[0].name, c.expected);
    } else {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // vector.
      EXPECT_TRUE(g.empty()) << g.front().name;
    }
  }
}

TEST_F(XTLayerTest, SingleTapIsReportedAQuarterSecondLater) {
  press({300, 400}, 1);
  unsigned ended = gw::Director::get().frameCount();
  // The wait is 15 frames at 60 per second. After 14 nothing may have come yet; two more must
  // bring the tap, with one frame of tolerance either way.
  step(14);
  EXPECT_TRUE(layer->gestures().empty());
  step(2);
  auto g = layer->gestures();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].name, "tap");
  EXPECT_EQ(g[0].point, (Vec2{300, 400}));
  EXPECT_NEAR(static_cast<int>(g[0].frame - ended), 15, 1);
  EXPECT_EQ(layer->tapCount(), 0);
}

TEST_F(XTLayerTest, TapSeries) {
  struct Case {
    const char* name;
    int taps;
    const char* expected;
  };
  const Case cases[] = {{"one", 1, "tap"}, {"two", 2, "double"}, {"three", 3, ""}, {"four", 4, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->events.clear();
    unsigned first_end = 0;
    for (int i = 0; i < c.taps; ++i) {
      press({100.0f + i * 10, 200}, 1);
      // Timing counts from the end of the first tap. If the second tap, 4 frames later, restarted
      // the wait, the difference would be about 19 and the check would fail.
      if (i == 0) first_end = gw::Director::get().frameCount();
      // With the one frame inside press, taps end 4 frames apart. Four taps end at frames 0, 4, 8
      // and 12, all within the 15-frame wait.
      if (i + 1 < c.taps) step(3);
    }
    step(30);
    auto g = layer->gestures();
    if (*c.expected) {
      ASSERT_EQ(g.size(), 1u);
      EXPECT_EQ(g[0].name, c.expected);
      // Reported at the last tap's end point, a quarter second after the first tap.
      EXPECT_EQ(g[0].point, (Vec2{100.0f + (c.taps - 1) * 10, 200}));
      EXPECT_NEAR(static_cast<int>(g[0].frame - first_end), 15, 1);
    } else {
      // Three or more taps in one wait report nothing, not even a double tap for the first two.
      EXPECT_TRUE(g.empty());
    }
  }
}

TEST_F(XTLayerTest, TwoTapsAFifthOfASecondApartAreOneDoubleTap) {
  press({100, 100}, 1);
  step(11);  // second tap ends 0.2 s after the first
  press({120, 130}, 1);
  step(30);
  auto g = layer->gestures();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].name, "double");
  EXPECT_EQ(g[0].point, (Vec2{120, 130}));
}

TEST_F(XTLayerTest, LongPressesAreLongTapsWhateverTheMovement) {
  struct Case {
    const char* name;
    Vec2 to;
  };
  const Case cases[] = {{"still", {300, 300}}, {"moved 100", {400, 300}}, {"travelled 400", {700, 300}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->events.clear();
    // Duration decides here: 400 units would be far enough for a swipe, but after 2.5 s the stroke
    // is a long tap, reported at the point where the finger lifts.
    stroke({300, 300}, c.to, 150);  // 2.5 s
    step(30);
    auto g = layer->gestures();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].name, "long");
    EXPECT_EQ(g[0].point, c.to);
    EXPECT_EQ(layer->tapCount(), 0);
  }
}

TEST_F(XTLayerTest, SwipeOrLongTapInsideASeriesKeepsTheCount) {
  press({100, 100}, 1);
  step(2);
  stroke({100, 500}, {500, 500}, 6);  // swipe, not a tap
  // Read without another step, so the swipe must have been reported by the touch end itself.
  auto g = layer->gestures();
  ASSERT_EQ(g.size(), 1u);
  // The earlier tap is still pending: a swipe neither adds to the count nor clears it.
  EXPECT_EQ(layer->tapCount(), 1);
  step(30);
  g = layer->gestures();
  // The swipe moved, so the pending single tap reports nothing.
  EXPECT_EQ(g.size(), 1u);
}

TEST_F(XTLayerTest, CallbackOrder) {
  // Three frames give three moves: two from the loop in stroke and the last one onto b.
  stroke({200, 500}, {500, 500}, 3);
  std::vector<std::string> names;
  for (const Event& e : layer->events) names.push_back(e.name);
  const std::vector<std::string> expected = {"began.point", "began.set",   "moved.point", "moved.set",
                                             "moved.point", "moved.set",   "moved.point", "moved.set",
                                             "swipe",       "ended.point", "ended.set"};
  EXPECT_EQ(names, expected);

  layer->events.clear();
  // 130 frames are about 2.2 s, enough for a long tap. press sends no moves, so no moved events
  // are expected.
  press({300, 300}, 130);
  names.clear();
  for (const Event& e : layer->events) names.push_back(e.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"began.point", "began.set", "long", "ended.point", "ended.set"}));
}

TEST_F(XTLayerTest, PointsAreInTheLayersSpace) {
  layer->setPosition(0, -80);
  press({300, 400}, 1);
  step(20);
  ASSERT_FALSE(layer->events.empty());
  // Shifting the layer down by 80 raises the point in its own space: 400 − (−80) = 480.
  EXPECT_EQ(layer->events.front().point, (Vec2{300, 480}));
  EXPECT_EQ(layer->endPoint(), (Vec2{300, 480}));
  EXPECT_EQ(layer->gestures().at(0).point, (Vec2{300, 480}));
}

TEST_F(XTLayerTest, RemovingTheLayerCancelsAPendingTap) {
  press({300, 400}, 1);
  // The extra reference keeps the recorder readable once the scene has let go of it.
  gw::RefPtr<Recorder> keep(layer);
  // Removed right after the release, while the tap is still waiting. The 30 frames that follow are
  // twice that wait, so a surviving timer would show up.
  layer->removeFromParent();
  step(30);
  EXPECT_TRUE(keep->gestures().empty());
}

}  // namespace
