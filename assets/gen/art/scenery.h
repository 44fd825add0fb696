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
/// The room's wall, window, shelf and floor over a painted background, the floor down to floorBottom.
void drawClinicRoomBody(cairo_t* cr, double floorBottom = kScreenH);

/// The treatment rooms' background: the clinic room with 80 more units above and below, so the
/// scenes that stand it 80 units up (and the picture saved from the brushing scene, which
/// does not move it) are covered to every edge.
constexpr int kTallRoomPad = 80;
constexpr int kTallRoomH = kScreenH + 2 * kTallRoomPad;
void drawTallClinicRoom(cairo_t* cr);

}  // namespace gen
