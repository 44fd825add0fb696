// Where a stroke's stamps go between two touch events: one per unit of
// distance, ⌊d⌋ + 1 in all, from the previous point's side to the current
// point (the last stamp lands on the current point). A move longer than the
// canvas could ever need gets kMaxStrokeStamps spread evenly along it, so one
// wild touch sample never costs millions of stamps.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/geometry.h"

namespace studio {

/// Most stamps of one move (the design area's diagonal is 1280 units).
inline constexpr size_t kMaxStrokeStamps = 2048;

/// Fills out with the stamp points from prev to cur (cleared first; reuse it between calls).
void strokeStamps(gw::Vec2 prev, gw::Vec2 cur, std::vector<gw::Vec2>& out);

}  // namespace studio
