// Where a stroke's stamps go between two touch events: one per unit of
// distance, ⌊d⌋ + 1 in all, from the previous point's side to the current
// point (the last stamp lands on the current point).
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace studio {

/// Fills out with the stamp points from prev to cur (cleared first; reuse it between calls).
void strokeStamps(gw::Vec2 prev, gw::Vec2 cur, std::vector<gw::Vec2>& out);

}  // namespace studio
