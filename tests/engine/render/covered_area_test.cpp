#include "engine/render/covered_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CoveredAreaTest, CountsOnlyWhatFallsInsideTheTarget) {
  struct Case {
    const char* name;
    std::vector<SDL_FPoint> corners;
    double area;
  };
  const Case cases[] = {
      {"inside", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, 200},
      {"half off the left", {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}}, 100},
      {"over every side", {{-50, -50}, {150, -50}, {150, 150}, {-50, 150}}, 100 * 80},
      {"wholly outside", {{200, 0}, {210, 0}, {210, 10}, {200, 10}}, 0},
      // A 90×100 diamond (4500) whose tips stick out of the 100×80 target by 10 at the top and bottom: each
      // tip is a triangle 18 wide and 10 high.
      {"turned", {{50, -10}, {95, 40}, {50, 90}, {5, 40}}, 4500 - 2 * 90},
      {"triangle", {{0, 0}, {40, 0}, {0, 40}}, 800},
      {"triangle cut by the right edge", {{60, 0}, {120, 0}, {60, 60}}, 1800 - 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(gw::coveredArea(c.corners.data(), int(c.corners.size()), 100, 80), c.area, 0.01);
  }
}

}  // namespace
