#include "scenes/studio/stroke.h"

#include <cmath>

namespace studio {

void strokeStamps(gw::Vec2 prev, gw::Vec2 cur, std::vector<gw::Vec2>& out) {
  out.clear();
  float dx = prev.x - cur.x, dy = prev.y - cur.y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0) {
    out.push_back(cur);
    return;
  }
  for (int n = static_cast<int>(std::floor(d)); n >= 0; --n) {
    float f = static_cast<float>(n) / d;
    out.push_back({cur.x + f * dx, cur.y + f * dy});
  }
}

}  // namespace studio
