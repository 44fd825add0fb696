// Reusable cartoon objects: teeth, blood, dirt, germs, foam.
#pragma once

#include <cairo.h>

#include "core/palette.h"

namespace gen {

/// A tooth with its crown pointing up (dir +1) or down (-1) from baseY; y up.
void drawTooth(cairo_t* cr, double cx, double baseY, double w, double h, int dir, bool cavity = false);
/// The mascot of the logo: a smiling tooth of scale s around (cx, cy); y down.
void toothMascot(cairo_t* cr, double cx, double cy, double s);
/// A glossy blood splash of radius r around (cx, cy); seed varies the drips.
void drawBlood(cairo_t* cr, double cx, double cy, double r, unsigned seed);
/// A lumpy dirt blob.
void drawDirt(cairo_t* cr, double cx, double cy, double r, unsigned seed, Rgb colour);
/// A cute germ: body colour, spikes, eyes and a grin; kind 1-5 varies the shape.
void drawGerm(cairo_t* cr, double cx, double cy, double r, int kind);
/// A foam cluster of bubbles.
void drawFoam(cairo_t* cr, double cx, double cy, double r, unsigned seed);
/// A wobbly blob path of radius r (for splats and dirt).
void blobPath(cairo_t* cr, double cx, double cy, double r, unsigned seed, double wobble, int lobes);

}  // namespace gen
