/*
 * Turns two fingers' old and new places into a sticker's scale and position, using the change of
 * their distance and then averaging the place each finger asks for.
 */
#include "scenes/studio/pinch.h"

#include <algorithm>
#include <cmath>

namespace studio {

namespace {
float distance(gw::Vec2 a, gw::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

PinchResult pinchSticker(const Pinch& f, float scale, gw::Vec2 position, float min_scale, float max_scale) {
  float now = distance(f.first, f.second);
  float before = distance(f.firstBefore, f.secondBefore);
  float ratio = now <= 0 || before <= 0 ? 1 : now / before;
  float s = std::clamp(scale * ratio, min_scale, max_scale);
  float k = scale != 0 ? s / scale : 1;
  // Each finger keeps its spot on the sticker; the sticker goes between the two answers.
  gw::Vec2 by_first{f.first.x + k * (position.x - f.firstBefore.x),
                    f.first.y + k * (position.y - f.firstBefore.y)};
  // Along one axis, fingers going from 0 and 100 to 0 and 200 under a limit of 1.5 take a sticker
  // at 50 with scale 1 to 75 and 125, so it lands at 100.
  gw::Vec2 by_second{f.second.x + k * (position.x - f.secondBefore.x),
                     f.second.y + k * (position.y - f.secondBefore.y)};
  return {s, {(by_first.x + by_second.x) / 2, (by_first.y + by_second.y) / 2}};
}

}  // namespace studio
