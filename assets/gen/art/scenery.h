// Full-screen pictures (768 x 1024, y down) shared by several families.
#pragma once

#include <cairo.h>

namespace gen {

constexpr int kScreenW = 768;
constexpr int kScreenH = 1024;

/// A fluffy cloud centred at (cx, cy).
void drawCloud(cairo_t* cr, double cx, double cy, double size);
/// Sun-ray stripes around (cx, cy) over the whole picture.
void drawRays(cairo_t* cr, double cx, double cy, int rays, double alpha);
/// The clinic wall with a window and shelves.
void drawClinicRoom(cairo_t* cr);

}  // namespace gen
