// Small cairo drawing helpers shared by every picture family.
#pragma once

#include <cairo.h>

#include "core/palette.h"

namespace gen {

/// Sets a solid source colour.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
/// Adds an ellipse path centred at (cx, cy).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Adds a rounded-rectangle path.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds a star path with n points between the outer and inner radius.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int n, double rotation = 0);
/// Fills the current path and strokes it with the outline colour (the path is consumed).
void fillOutline(cairo_t* cr, Rgb fill, double lineWidth = 4.0, Rgb line = pal::kOutline);
/// Fills the current path with a top-to-bottom gradient and outlines it.
void fillGradientOutline(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double lineWidth = 4.0);
/// Fills the current path with a radial highlight from light at (cx, cy) to base at radius r.
void fillRadialOutline(cairo_t* cr, Rgb light, Rgb base, double cx, double cy, double r,
                       double lineWidth = 4.0);
/// Strokes the current path with the given colour and width (the path is consumed).
void strokeLine(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
/// A soft white gloss spot (ellipse) to make a shape look shiny.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
/// A soft shadow ellipse under an object.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
/// Fills the whole canvas with a vertical gradient.
void paintVertical(cairo_t* cr, int width, int height, Rgb top, Rgb bottom);
/// A soft round glow: colour at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
/// A cartoon heart path centred at (cx, cy) of the given size.
void heartPath(cairo_t* cr, double cx, double cy, double size);
/// A simple curved line from (x0, y0) to (x1, y1) bulging by bend to the left of the direction.
void curvePath(cairo_t* cr, double x0, double y0, double x1, double y1, double bend);

/// Deterministic pseudo-random numbers for scattering details.
class Rng {
 public:
  explicit Rng(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  /// Uniform in [0, 1).
  double next();
  /// Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  unsigned state_;
};

}  // namespace gen
