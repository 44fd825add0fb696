// Covered area: how many pixels of a target a convex polygon fills, the part
// outside the target left out (the GPU clips it away, so it costs no fill).
#pragma once

#include <SDL.h>

namespace gw {

/// Area of the convex polygon (target pixels, up to 4 corners in order) inside [0, width] × [0, height].
double coveredArea(const SDL_FPoint* corners, int count, float width, float height);

}  // namespace gw
