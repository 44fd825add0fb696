// Interpolation shared by the property actions.
#pragma once

#include "engine/base/geometry.h"

namespace gw {

/// a at t = 0, b at t = 1, exactly at both ends.
inline float lerp(float a, float b, float t) {
  return a * (1 - t) + b * t;
}
/// Component-wise lerp, exact at both ends.
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

}  // namespace gw
