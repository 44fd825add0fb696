/*
 * Steps one channel at a time through six phases of 255 steps, the other two channels held at 0 or
 * 255; colour() can narrow to bytes because the counters stay within 0 to 255.
 */
#include "scenes/studio/rainbow.h"

#include <cstdint>

namespace studio {

void Rainbow::step() {
  switch (phase) {
    case 1:
      r = 255, g = 0;
      if (++b == 255) phase = 2;
      break;
    case 2:
      g = 0, b = 255;
      if (--r == 0) phase = 3;
      break;
    case 3:
      r = 0, b = 255;
      if (++g == 255) phase = 4;
      break;
    case 4:
      r = 0, g = 255;
      if (--b == 0) phase = 5;
      break;
    case 5:
      g = 255, b = 0;
      if (++r == 255) phase = 6;
      break;
    default:
      r = 255, b = 0;
      if (--g == 0) phase = 1;
      break;
  }
}

gw::Color3B Rainbow::colour() const {
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

}  // namespace studio
