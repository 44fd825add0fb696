// The rainbow pen's colour: it walks round the edge of the colour cube one
// channel step at a time (red → magenta → blue → cyan → green → yellow → red),
// 1530 steps a full turn.
#pragma once

#include "engine/base/color.h"

namespace studio {

struct Rainbow {
  int r = 255, g = 0, b = 0;
  /// 1-6: which edge of the walk the colour is on.
  int phase = 1;

  /// One step: one channel moves by 1; the phase moves on when that channel reaches its end.
  void step();
  gw::Color3B colour() const;
};

}  // namespace studio
