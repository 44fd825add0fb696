#include "scenes/studio/stroke.h"

#include <algorithm>
#include <cmath>

namespace studio {

void strokeStamps(gw::Vec2 prev, gw::Vec2 cur, std::vector<gw::Vec2>& out) {
  out.clear();
  float dx = prev.x - cur.x, dy = prev.y - cur.y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (!(d > 0) || !std::isfinite(d)) {  // no travel, or none that can be walked
    out.push_back(cur);
    return;
  }
  float steps = std::floor(d);
  int last = static_cast<int>(std::min(steps, static_cast<float>(kMaxStrokeStamps - 1)));
  float unit = last > 0 ? steps / static_cast<float>(last) : 0;  // 1 unless the move is too long
  for (int k = last; k >= 0; --k) {
    float f = static_cast<float>(k) * unit / d;
    out.push_back({cur.x + f * dx, cur.y + f * dy});
  }
}

}  // namespace studio
