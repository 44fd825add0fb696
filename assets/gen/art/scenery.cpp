/*
 * Paints the clinic room and two loose decorations, clouds and sun rays, straight onto the
 * caller's cairo context. Both room variants paint their own wall gradient first and then share
 * drawClinicRoomBody, which layers dots, window, shelf and floor from back to front. The tall
 * variant only shifts that body down and tells it how far the floor must reach.
 */
#include "art/scenery.h"

#include <cmath>

#include "core/draw.h"

namespace gen {

void drawCloud(cairo_t* cr, double cx, double cy, double s) {
  const double bumps[][3] = {
      {-0.5, 0.1, 0.32}, {-0.15, -0.15, 0.42}, {0.25, -0.05, 0.36}, {0.55, 0.12, 0.26}};
  cairo_new_path(cr);
  for (const auto& b : bumps) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + b[0] * s, cy + b[1] * s, b[2] * s, 0, 2 * M_PI);
  }
  roundRectPath(cr, cx - 0.75 * s, cy, 1.5 * s, 0.32 * s, 0.16 * s);
  setColor(cr, pal::kOutline, 0.15);
  cairo_set_line_width(cr, 8);
  // The stroke comes before the fill so that the white covers the seams between the bumps and the
  // inner half of the line, leaving 4 units of soft edge outside.
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
}

void drawRays(cairo_t* cr, double cx, double cy, int rays, double alpha) {
  for (int k = 0; k < rays; ++k) {
    // Each wedge takes half of its share of the circle: with 12 rays, 15 degrees are painted and
    // 15 left clear. The length of 2000 exceeds the screen diagonal of 1280.
    double a0 = 2 * M_PI * k / rays, a1 = a0 + M_PI / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 2000 * std::cos(a0), cy + 2000 * std::sin(a0));
    cairo_line_to(cr, cx + 2000 * std::cos(a1), cy + 2000 * std::sin(a1));
    cairo_close_path(cr);
    setColor(cr, pal::kWhite, alpha);
    cairo_fill(cr);
  }
}

void drawClinicRoom(cairo_t* cr) {
  paintVertical(cr, kScreenW, kScreenH, rgb255(200, 236, 240), rgb255(150, 214, 222));
  drawClinicRoomBody(cr);
}

void drawTallClinicRoom(cairo_t* cr) {
  // The same room 80 units lower, the wall going on above it and the floor below.
  paintVertical(cr, kScreenW, kTallRoomH, rgb255(206, 238, 242), rgb255(150, 214, 222));
  cairo_save(cr);
  cairo_translate(cr, 0, kTallRoomPad);
  // The floor's end is given in shifted units: 1184 - 80 = 1104, which lands on the picture's last
  // row, 1184.
  drawClinicRoomBody(cr, kTallRoomH - kTallRoomPad);
  cairo_restore(cr);
}

void drawClinicRoomBody(cairo_t* cr, double floorBottom) {
  // Wallpaper dots.
  for (int y = 40; y < 760; y += 80) {
    // Odd rows start at 40 and even rows at 80, which staggers the dots by half a step.
    for (int x = (y / 80) % 2 ? 40 : 80; x < kScreenW; x += 80) {
      cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
      setColor(cr, pal::kWhite, 0.45);
      cairo_fill(cr);
    }
  }
  // Window with sky.
  roundRectPath(cr, 470, 70, 250, 200, 20);
  fillOutline(cr, pal::kWood, 8);
  roundRectPath(cr, 488, 88, 214, 164, 12);
  fillGradientOutline(cr, pal::kSky.light(0.3), pal::kSky, 88, 252, 5);
  drawCloud(cr, 560, 160, 70);
  cairo_move_to(cr, 595, 88);
  cairo_line_to(cr, 595, 252);
  cairo_move_to(cr, 488, 170);
  cairo_line_to(cr, 702, 170);
  strokeLine(cr, pal::kWood, 8);
  // Shelf with bottles on the left.
  roundRectPath(cr, 30, 250, 200, 18, 6);
  fillOutline(cr, pal::kWood, 5);
  const Rgb bottles[] = {pal::kCoral, pal::kMint, pal::kSun};
  for (int k = 0; k < 3; ++k) {
    // Bottles end at y 250, exactly the top of the shelf.
    roundRectPath(cr, 50 + k * 60, 190, 40, 60, 10);
    fillOutline(cr, bottles[k], 5);
    roundRectPath(cr, 60 + k * 60, 176, 20, 16, 4);
    fillOutline(cr, pal::kWhite, 4);
  }
  // Floor.
  cairo_rectangle(cr, 0, 760, kScreenW, floorBottom - 760);
  fillGradientOutline(cr, rgb255(240, 220, 190), rgb255(214, 186, 150), 760, floorBottom, 0);
  cairo_move_to(cr, 0, 760);
  cairo_line_to(cr, kScreenW, 760);
  strokeLine(cr, pal::kWood.dark(0.2), 8);
  for (int x = -200; x < kScreenW + 200; x += 110) {
    cairo_move_to(cr, x + 200, 760);
    // Keeps the plank slope equal for any floor depth: 260 across over 264 down, so 80 more units
    // of floor add about 79 across. The loop runs past the right edge because the lines lean left
    // and must still fill the lower right corner.
    cairo_line_to(cr, x - 60 - 260 * (floorBottom - kScreenH) / (kScreenH - 760), floorBottom);
    strokeLine(cr, pal::kWood.dark(0.1), 3, 0.5);
  }
}

}  // namespace gen
