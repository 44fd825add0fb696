// The design space: every scene lays out in 768 × 1024 portrait units and
// converts through these rules with the window size the director reports, so
// layout follows that size (with the design resolution set, all factors are 1).
#pragma once

#include "engine/base/geometry.h"

namespace design {

inline constexpr float kWidth = 768;
inline constexpr float kHeight = 1024;

/// Window size the director reports now.
gw::Size windowSize();
/// Design position → engine position: (x · W / 768, y · H / 1024).
gw::Vec2 position(float x, float y);
/// Horizontal stretch scale W / 768.
float stretchX();
/// Vertical stretch scale H / 1024.
float stretchY();
/// Uniform design scale s · (W / 768 + H / 1024) / 2.
float uniform(float s = 1);

}  // namespace design
