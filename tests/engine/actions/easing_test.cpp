/*
 * Compares the engine's float easing curves with formulas written out separately in long double. A
 * table pairs each curve with its reference, and one loop checks both ends and 41 evenly spaced
 * points. The in-out references are built from an in and an out curve by halves. A second test
 * checks single values worked by hand, which would catch a mistake shared by a curve and its
 * reference.
 */
#include "engine/actions/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

namespace ez = gw::easing;

// The curves written out again, independently, in long double.
using R = long double;
// Sets how far the back curves swing past their ends: backInRef is negative while t < o / (o + 1),
// about 0.63 for this value.
constexpr R kO = 1.70158L;
constexpr R kPi = std::numbers::pi_v<R>;

// Four parabolas that meet at height 1. At t = 1/2.75 the first gives 7.5625 / 2.75² = 1 and the
// second 0.25 + 0.75 = 1, so the curve has no jump there.
R bounceRef(R t) {
  if (t < 1 / 2.75L) return 7.5625L * t * t;
  if (t < 2 / 2.75L) return 7.5625L * (t - 1.5L / 2.75L) * (t - 1.5L / 2.75L) + 0.75L;
  if (t < 2.5L / 2.75L) return 7.5625L * (t - 2.25L / 2.75L) * (t - 2.25L / 2.75L) + 0.9375L;
  return 7.5625L * (t - 2.625L / 2.75L) * (t - 2.625L / 2.75L) + 0.984375L;
}
R backInRef(R t, R o) {
  return t * t * ((o + 1) * t - o);
}
// The in curve turned about the middle: equal to 1 − backInRef(1 − t, o).
R backOutRef(R t, R o) {
  return (t - 1) * (t - 1) * ((o + 1) * (t - 1) + o) + 1;
}
R elasticInRef(R t, R p) {
  // The ends are returned directly because the formula misses 0: for p = 0.3 it gives about
  // −0.0005 at t = 0, far outside the tolerance.
  if (t == 0 || t == 1) return t;
  return -std::pow(2.0L, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
}
R elasticOutRef(R t, R p) {
  // Here the formula misses at the other end, giving about 1.0005 at t = 1 for p = 0.3.
  if (t == 0 || t == 1) return t;
  return std::pow(2.0L, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}
// Squeezes the in curve into the first half and the out curve into the second: t = 0.25 gives
// in(0.5) / 2, t = 0.75 gives out(0.5) / 2 + 0.5.
R halves(R t, const std::function<R(R)>& in, const std::function<R(R)>& out) {
  return t < 0.5L ? in(2 * t) / 2 : out(2 * t - 1) / 2 + 0.5L;
}

struct CurveCase {
  const char* name;
  std::function<float(float)> curve;
  std::function<R(R)> reference;
};

TEST(EasingTest, CurvesMatchTheirFormulas) {
  const CurveCase cases[] = {
      {"rate in 2", [](float t) { return ez::rateIn(t, 2); }, [](R t) { return t * t; }},
      {"rate in 3.5", [](float t) { return ez::rateIn(t, 3.5f); }, [](R t) { return std::pow(t, 3.5L); }},
      {"rate out 2", [](float t) { return ez::rateOut(t, 2); }, [](R t) { return std::sqrt(t); }},
      {"rate in-out 2", [](float t) { return ez::rateInOut(t, 2); },
       [](R t) {
         R u = 2 * t;
         // For t = 0.75, u is 1.5 and the result 1 − 0.25 / 2 = 0.875, mirroring the 0.125 at t =
         // 0.25.
         return u < 1 ? u * u / 2 : 1 - (2 - u) * (2 - u) / 2;
       }},
      {"rate in-out 3", [](float t) { return ez::rateInOut(t, 3); },
       [](R t) {
         R u = 2 * t;
         return u < 1 ? u * u * u / 2 : 1 - (2 - u) * (2 - u) * (2 - u) / 2;
       }},
      {"back in", ez::backIn, [](R t) { return backInRef(t, kO); }},
      {"back out", ez::backOut, [](R t) { return backOutRef(t, kO); }},
      {"back in-out", ez::backInOut,
       [](R t) {
         // The in-out form swings wider than the single curves, with o at about 2.595.
         R o = kO * 1.525L;
         return halves(
             t, [o](R u) { return backInRef(u, o); }, [o](R u) { return backOutRef(u, o); });
       }},
      {"bounce", ez::bounce, bounceRef},
      {"bounce out", ez::bounceOut, bounceRef},
      {"bounce in", ez::bounceIn, [](R t) { return 1 - bounceRef(1 - t); }},
      {"bounce in-out", ez::bounceInOut,
       [](R t) {
         return halves(
             t, [](R u) { return 1 - bounceRef(1 - u); }, bounceRef);
       }},
      {"elastic in", [](float t) { return ez::elasticIn(t); }, [](R t) { return elasticInRef(t, 0.3L); }},
      {"elastic out", [](float t) { return ez::elasticOut(t); }, [](R t) { return elasticOutRef(t, 0.3L); }},
      {"elastic out p 0.5", [](float t) { return ez::elasticOut(t, 0.5f); },
       [](R t) { return elasticOutRef(t, 0.5L); }},
      {"elastic in-out", [](float t) { return ez::elasticInOut(t); },
       [](R t) {
         if (t == 0 || t == 1) return t;
         return halves(
             t, [](R u) { return elasticInRef(u, 0.45L); }, [](R u) { return elasticOutRef(u, 0.45L); });
       }},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve(0), 0, 1e-6);
    EXPECT_NEAR(c.curve(1), 1, 1e-6);
    // Point i = 20 is t = 0.5 exactly, where the two halves of the in-out curves join.
    for (int i = 0; i <= 40; ++i) {
      float t = i / 40.0f;
      EXPECT_NEAR(c.curve(t), static_cast<double>(c.reference(t)), 2e-6) << "t=" << t;
    }
  }
}

TEST(EasingTest, KnownValues) {
  // Worked by hand from the formulas.
  EXPECT_NEAR(ez::backIn(0.5f), 0.25 * (2.70158 * 0.5 - 1.70158), 1e-6);  // −0.0876975: dips first
  EXPECT_NEAR(ez::backOut(0.5f), 1 - 0.25 * (2.70158 * 0.5 - 1.70158), 1e-6);
  // 0.5 lies in the second parabola, between 1/2.75 ≈ 0.364 and 2/2.75 ≈ 0.727: 0.015625 + 0.75.
  EXPECT_NEAR(ez::bounce(0.5f), 0.765625, 1e-6);
  EXPECT_NEAR(ez::bounce(0.2f), 7.5625 * 0.04, 1e-6);
  EXPECT_NEAR(ez::bounceIn(0.5f), 1 - 0.765625, 1e-6);
  EXPECT_NEAR(ez::rateInOut(0.5f, 2), 0.5, 1e-6);
  EXPECT_NEAR(ez::backInOut(0.5f), 0.5, 1e-6);
  EXPECT_NEAR(ez::bounceInOut(0.5f), 0.5, 1e-6);
  EXPECT_NEAR(ez::elasticInOut(0.5f), 0.5, 1e-6);
  // Elastic out at a quarter period past s: 2^(−10·0.15)·sin(π/2) + 1.
  EXPECT_NEAR(ez::elasticOut(0.15f), std::pow(2.0, -1.5) + 1, 1e-6);
  // Exact comparison, unlike the checks above: the elastic curves must hit their ends without
  // rounding error.
  EXPECT_EQ(ez::elasticIn(0), 0);
  EXPECT_EQ(ez::elasticOut(1), 1);
  EXPECT_EQ(ez::elasticInOut(1), 1);
}

}  // namespace
