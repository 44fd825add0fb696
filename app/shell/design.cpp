/*
 * Converts design units to engine units from the window size read at each call, so results kept
 * across a resize go stale.
 */
#include "app/shell/design.h"

#include "engine/platform/director.h"

namespace design {

gw::Size windowSize() {
  return gw::Director::get().winSize();
}

gw::Vec2 position(float x, float y) {
  gw::Size w = windowSize();
  return {x * w.width / kWidth, y * w.height / kHeight};
}

float stretchX() {
  return windowSize().width / kWidth;
}
float stretchY() {
  return windowSize().height / kHeight;
}
// In a 1536 × 1024 window the stretches are 2 and 1, so uniform(1) gives 1.5.
float uniform(float s) {
  return s * (stretchX() + stretchY()) / 2;
}

}  // namespace design
