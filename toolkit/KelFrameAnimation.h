// KelFrameAnimation: a one-shot frame animation from a list of image names.
#pragma once

#include "engine/actions/action_interval.h"
#include "engine/base/ref_array.h"

struct KelFrameAnimation {
  /// An animate action showing each image file of `names` (engine strings) for `delay` seconds in turn;
  /// the last frame stays. The names are only read here.
  static gw::ActionInterval* applyFrame(float delay, const gw::Array* names);
};
