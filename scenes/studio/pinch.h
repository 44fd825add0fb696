// Two-finger scaling of a sticker: it grows or shrinks by the change of the
// fingers' distance, within limits, and stays under both fingers.
#pragma once

#include "engine/base/geometry.h"

namespace studio {

struct Pinch {
  gw::Vec2 first, firstBefore;    // the first finger now and at the last event
  gw::Vec2 second, secondBefore;  // the second finger now and at the last event
};

struct PinchResult {
  float scale;
  gw::Vec2 position;
};

/// The sticker's new scale and position; scale is clamped to [min_scale, max_scale]. A finger distance of 0
/// (now or before) counts as no change.
PinchResult pinchSticker(const Pinch& fingers, float scale, gw::Vec2 position, float min_scale,
                         float max_scale);

}  // namespace studio
