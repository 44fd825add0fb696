// The studio's arithmetic: stamps along a stroke, the rainbow pen's walk and
// the two-finger sticker scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/studio/pinch.h"
#include "scenes/studio/rainbow.h"
#include "scenes/studio/stroke.h"

namespace {

TEST(StudioStroke, OneStampPerUnitEndingOnTheCurrentPoint) {
  struct Case {
    gw::Vec2 prev, cur;
    size_t stamps;
  };
  const Case cases[] = {
      {{100, 100}, {110.5f, 100}, 11},  // ⌊10.5⌋ + 1
      {{0, 0}, {3, 4}, 6},
      {{50, 50}, {50, 50}, 1},  // no travel: a single stamp
      {{10, 10}, {10, 10.9f}, 1},
  };
  std::vector<gw::Vec2> out;
  for (const Case& c : cases) {
    studio::strokeStamps(c.prev, c.cur, out);
    ASSERT_EQ(out.size(), c.stamps) << c.cur.x << "," << c.cur.y;
    EXPECT_FLOAT_EQ(out.back().x, c.cur.x);
    EXPECT_FLOAT_EQ(out.back().y, c.cur.y);
  }
  // At n / d of the way back from the current point, n = 10 ... 0.
  studio::strokeStamps({100, 100}, {110.5f, 100}, out);
  for (int n = 10; n >= 0; --n) EXPECT_NEAR(out[10 - n].x, 110.5f - n, 1e-4) << n;
}

// A move from a parking place far off (a lost finger's last point) asks for no more stamps than the bound,
// still spread from the previous point's side to the current point.
TEST(StudioStroke, AHugeMoveGetsTheBoundedNumberOfStampsAlongIt) {
  struct Case {
    const char* what;
    gw::Vec2 prev, cur;
  };
  const Case cases[] = {
      {"parking place to the canvas", {456456, 456456448}, {300, 400}},
      {"just over the bound", {0, 0}, {2048.5f, 0}},
      {"the far ends of a float", {-3e38f, -3e38f}, {3e38f, 3e38f}},
  };
  std::vector<gw::Vec2> out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    studio::strokeStamps(c.prev, c.cur, out);
    ASSERT_GE(out.size(), 1u);
    EXPECT_LE(out.size(), studio::kMaxStrokeStamps);
    EXPECT_EQ(out.back(), c.cur);
  }
  studio::strokeStamps({0, 0}, {2048.5f, 0}, out);
  ASSERT_EQ(out.size(), studio::kMaxStrokeStamps);
  EXPECT_NEAR(out.front().x, 0.5f, 1e-3);  // the same span as unbounded: ⌊d⌋ back from the current point
  EXPECT_LT(out[1].x - out[0].x, 1.01f);
  studio::strokeStamps({0, 0}, {2047.5f, 0}, out);  // within the bound: one per unit as before
  EXPECT_EQ(out.size(), 2048u);
  studio::strokeStamps({0, 0}, {NAN, 1}, out);
  EXPECT_EQ(out.size(), 1u);
}

TEST(StudioRainbow, WalksRoundTheColourEdgesIn1530Steps) {
  studio::Rainbow r;
  struct Stop {
    int steps;  // total steps taken
    int r, g, b, phase;
  };
  const Stop stops[] = {{1, 255, 0, 1, 1},     {255, 255, 0, 255, 2}, {510, 0, 0, 255, 3},
                        {765, 0, 255, 255, 4}, {1020, 0, 255, 0, 5},  {1275, 255, 255, 0, 6},
                        {1529, 255, 1, 0, 6},  {1530, 255, 0, 0, 1},  {1531, 255, 0, 1, 1}};
  int taken = 0;
  for (const Stop& s : stops) {
    while (taken < s.steps) {
      r.step();
      ++taken;
    }
    EXPECT_EQ(r.r, s.r) << s.steps;
    EXPECT_EQ(r.g, s.g) << s.steps;
    EXPECT_EQ(r.b, s.b) << s.steps;
    EXPECT_EQ(r.phase, s.phase) << s.steps;
  }
}

TEST(StudioPinch, GrowsWithTheFingersWithinTheLimits) {
  // Fingers 100 apart, then 300 apart: three times as big, held at 1.5.
  studio::Pinch wide{{0, 300}, {100, 300}, {300, 300}, {200, 300}};
  studio::PinchResult grown = studio::pinchSticker(wide, 1, {150, 300}, 0.5f, 1.5f);
  EXPECT_FLOAT_EQ(grown.scale, 1.5f);
  EXPECT_FLOAT_EQ(grown.position.x, 150);  // still between the fingers
  // A small spread keeps both fingers on their spots of the sticker.
  studio::Pinch step{{90, 300}, {100, 300}, {210, 300}, {200, 300}};
  studio::PinchResult r = studio::pinchSticker(step, 1, {120, 310}, 0.5f, 1.5f);
  EXPECT_FLOAT_EQ(r.scale, 1.2f);
  EXPECT_NEAR(r.position.x, 114, 1e-4);  // (90 + 1.2·20 + 210 − 1.2·80) / 2
  EXPECT_NEAR(r.position.y, 312, 1e-4);
  // Pinching in stops at half size; fingers on one spot change nothing.
  studio::Pinch narrow{{140, 300}, {0, 300}, {160, 300}, {300, 300}};
  EXPECT_FLOAT_EQ(studio::pinchSticker(narrow, 1, {150, 300}, 0.5f, 1.5f).scale, 0.5f);
  studio::Pinch same{{100, 300}, {100, 300}, {100, 300}, {200, 300}};
  EXPECT_FLOAT_EQ(studio::pinchSticker(same, 1.3f, {150, 300}, 0.5f, 1.5f).scale, 1.3f);
}

}  // namespace
