// The x-ray film of the patient's teeth, shown when the x-ray is done: a dark
// bitewing film, the upper and lower back teeth bright as bone and enamel
// are on a real one (crowns brightest, roots fainter, the pulp a dark core),
// the film's dimple in a corner, and the tooth to be treated ringed in red
// with its dark spot.
#include <cmath>
#include <initializer_list>

#include "art/tools_draw.h"
#include "core/draw.h"

namespace gen {

namespace {

// One tooth, crown at y0 growing toward +dir (down for the lower row, up for the upper), its roots
// running on in the same direction. Drawn in the film's own greys.
void xrayTooth(cairo_t* cr, double cx, double y0, double dir, double w, double crownH, double rootH,
               bool marked) {
  // Roots: two tapering prongs, fainter than the crown.
  for (int side : {-1, 1}) {
    const double rx = cx + side * w * 0.22;
    cairo_move_to(cr, rx - w * 0.16, y0 + dir * crownH * 0.8);
    cairo_curve_to(cr, rx - w * 0.12, y0 + dir * (crownH + rootH * 0.6), rx - w * 0.02,
                   y0 + dir * (crownH + rootH), rx + side * w * 0.02, y0 + dir * (crownH + rootH));
    cairo_curve_to(cr, rx + w * 0.06, y0 + dir * (crownH + rootH * 0.7), rx + w * 0.14,
                   y0 + dir * (crownH + rootH * 0.4), rx + w * 0.16, y0 + dir * crownH * 0.8);
    cairo_close_path(cr);
    setColor(cr, rgb255(170, 182, 196), 0.55);
    cairo_fill(cr);
  }
  // Crown: a rounded block, brightest at its biting edge.
  const double top = dir > 0 ? y0 : y0 - crownH;
  roundRectPath(cr, cx - w / 2, top, w, crownH, w * 0.28);
  cairo_pattern_t* shine = cairo_pattern_create_linear(0, y0, 0, y0 + dir * crownH);
  cairo_pattern_add_color_stop_rgba(shine, 0, 0.93, 0.95, 0.98, 0.95);
  cairo_pattern_add_color_stop_rgba(shine, 1, 0.72, 0.77, 0.84, 0.85);
  cairo_set_source(cr, shine);
  cairo_fill(cr);
  cairo_pattern_destroy(shine);
  // The pulp: a dark core from the crown into each root.
  cairo_move_to(cr, cx - w * 0.22, y0 + dir * (crownH + rootH * 0.7));
  cairo_curve_to(cr, cx - w * 0.2, y0 + dir * crownH * 0.55, cx + w * 0.2, y0 + dir * crownH * 0.55,
                 cx + w * 0.22, y0 + dir * (crownH + rootH * 0.7));
  strokeLine(cr, rgb255(60, 72, 90), w * 0.08, 0.8);
  if (!marked) return;
  // The trouble: a dark spot in the crown, and a red ring round the tooth.
  ellipsePath(cr, cx + w * 0.12, y0 + dir * crownH * 0.35, w * 0.14, crownH * 0.12);
  setColor(cr, rgb255(30, 34, 44), 0.9);
  cairo_fill(cr);
  ellipsePath(cr, cx, y0 + dir * (crownH + rootH) * 0.5, w * 0.8, (crownH + rootH) * 0.62);
  strokeLine(cr, pal::kRed, 7);
}

}  // namespace

void drawXrayFilm(cairo_t* cr, int w, int h) {
  // The film: a dark rounded sheet with a light rim, like one held up to a light box.
  roundRectPath(cr, 4, 4, w - 8, h - 8, 26);
  cairo_pattern_t* film = cairo_pattern_create_radial(w / 2.0, h / 2.0, 20, w / 2.0, h / 2.0, w * 0.6);
  cairo_pattern_add_color_stop_rgb(film, 0, 0.16, 0.2, 0.27);
  cairo_pattern_add_color_stop_rgb(film, 1, 0.05, 0.07, 0.1);
  cairo_set_source(cr, film);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(film);
  strokeLine(cr, rgb255(200, 210, 225), 6, 0.9);
  // The dimple in the corner says which side is which.
  cairo_arc(cr, 30, 30, 7, 0, 2 * M_PI);
  setColor(cr, rgb255(200, 210, 225), 0.8);
  cairo_fill(cr);
  // The jaw bone behind the teeth: a soft grey band above and below.
  for (double y : {h * 0.2, h * 0.8}) {
    ellipsePath(cr, w / 2.0, y, w * 0.46, h * 0.2);
    setColor(cr, rgb255(120, 132, 150), 0.22);
    cairo_fill(cr);
  }
  // Upper and lower back teeth, biting together at the middle; the second lower one is the patient's.
  const int teeth = 5;
  const double gap = 6, tw = (w - 60 - gap * (teeth - 1)) / teeth;
  const double mid = h / 2.0;
  for (int k = 0; k < teeth; ++k) {
    const double cx = 30 + tw / 2 + k * (tw + gap);
    xrayTooth(cr, cx, mid - 4, -1, tw, h * 0.17, h * 0.22, false);
    xrayTooth(cr, cx, mid + 4, 1, tw, h * 0.17, h * 0.22, k == 1);
  }
}

}  // namespace gen
