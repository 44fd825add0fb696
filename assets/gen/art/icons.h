// Tool icons for bag buttons, tool buttons and hint cards.
#pragma once

#include <cairo.h>

namespace gen {

enum class Icon {
  kFilm,
  kXray,
  kWrapper,
  kRubber,
  kInjection,
  kMover,
  kRemover,
  kSuction,
  kGel,
  kBand,
  kShower,
  kWaterRemover,
  kSwellSyringe,
  kCotton,
  kFreshener,
  kTongueCleaner,
  kToothBrush,
  kLaser,
  kDrill,
  kCottonStick,
  kTube
};

/// Draws the tool's icon centred at (cx, cy) in a y-down picture, fitting a square of the given size.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);

}  // namespace gen
