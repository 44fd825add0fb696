/*
 * Computes easing curves as functions without state. The back and elastic helpers work in double
 * and their callers cast to float last, so the in-out forms can scale and shift a half before any
 * rounding to float. Those forms double t, use the in curve below the middle and the out curve
 * above it, and halve the result.
 */
#include "engine/actions/easing.h"

#include <cmath>
#include <numbers>

namespace gw::easing {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

double backInD(double t, double o) {
  // Dips below 0 first: with o = 1.70158, t = 0.5 gives about -0.088.
  return t * t * ((o + 1) * t - o);
}
double backOutD(double t, double o) {
  t -= 1;
  return t * t * ((o + 1) * t + o) + 1;
}
double elasticInD(double t, double p) {
  // The quarter-period shift puts the sine at -1 when t = 1, so the curve lands on 1.
  double s = p / 4;
  return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / p);
}
double elasticOutD(double t, double p) {
  double s = p / 4;
  return std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
}  // namespace

float rateIn(float t, float rate) {
  // A negative t with a rate that is not whole makes std::pow return NaN.
  return static_cast<float>(std::pow(double(t), double(rate)));
}
float rateOut(float t, float rate) {
  return static_cast<float>(std::pow(double(t), 1.0 / rate));
}
float rateInOut(float t, float rate) {
  double u = 2.0 * t;
  // With rate 2, t = 0.25 gives 0.5² / 2 = 0.125, and t = 0.75 mirrors it below as 0.875.
  if (u < 1) return static_cast<float>(std::pow(u, double(rate)) / 2);
  return static_cast<float>(1 - std::pow(2 - u, double(rate)) / 2);
}

float backIn(float t) {
  return static_cast<float>(backInD(t, kBackOvershoot));
}
float backOut(float t) {
  return static_cast<float>(backOutD(t, kBackOvershoot));
}
float backInOut(float t) {
  double o = double(kBackOvershoot) * 1.525;
  double u = 2.0 * t;
  if (u < 1) return static_cast<float>(backInD(u, o) / 2);
  return static_cast<float>(backOutD(u - 1, o) / 2 + 0.5);
}

float bounce(float t) {
  double x = t;
  // k is d squared, which makes neighbouring arcs meet at 1: half a unit of 1/d from the second
  // arc's centre adds 0.25 to its 0.75. Change one and the curve jumps.
  constexpr double k = 7.5625, d = 2.75;
  if (x < 1 / d) return static_cast<float>(k * x * x);
  if (x < 2 / d) {
    x -= 1.5 / d;
    return static_cast<float>(k * x * x + 0.75);
  }
  if (x < 2.5 / d) {
    x -= 2.25 / d;
    return static_cast<float>(k * x * x + 0.9375);
  }
  x -= 2.625 / d;
  return static_cast<float>(k * x * x + 0.984375);
}
float bounceIn(float t) {
  return 1 - bounce(1 - t);
}
float bounceOut(float t) {
  return bounce(t);
}
float bounceInOut(float t) {
  if (t < 0.5f) return bounceIn(t * 2) * 0.5f;
  return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float elasticIn(float t, float period) {
  // With period 0.3 the formula alone gives about -0.0005 at t = 0, so the ends are returned as
  // they are.
  if (t == 0 || t == 1) return t;
  return static_cast<float>(elasticInD(t, period));
}
float elasticOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  return static_cast<float>(elasticOutD(t, period));
}
float elasticInOut(float t, float period) {
  if (t == 0 || t == 1) return t;
  double u = 2.0 * t;
  if (u < 1) return static_cast<float>(elasticInD(u, period) / 2);
  return static_cast<float>(elasticOutD(u - 1, period) / 2 + 0.5);
}

}  // namespace gw::easing
