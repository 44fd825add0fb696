/*
 * Paints cartoon teeth, blood, dirt, germs and foam straight into the caller's cairo context.
 * Blood, dirt and germ bodies start from the wobbly outline that blobPath leaves as the current
 * path, then fill it and lay details on top, so paint order decides what hides what. Random shapes
 * come from generators built locally from the seed, and nothing is kept between calls. Highlights
 * lean toward +y for y-up canvases; only the mascot works y down.
 */
#include "art/shapes.h"

#include <algorithm>
#include <cmath>

#include "core/draw.h"

namespace gen {

// Picks one radius per lobe, then joins the points with curves. The modulo makes point n reuse
// radius 0, so the outline meets its start. At least one lobe is needed because the angles divide
// by n; above 32 the count is capped to fit the array.
void blobPath(cairo_t* cr, double cx, double cy, double r, unsigned seed, double wobble, int lobes) {
  Rng rng(seed);
  const int n = std::min(lobes, 32);
  double radii[32] = {};
  for (int i = 0; i < n; ++i) radii[i] = r * (1 - wobble + 2 * wobble * rng.next());
  auto at = [&](int i, double& x, double& y) {
    double a = 2 * M_PI * i / n;
    x = cx + radii[i % n] * std::cos(a);
    y = cy + radii[i % n] * std::sin(a);
  };
  double x0, y0;
  at(0, x0, y0);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y0);
  for (int i = 0; i < n; ++i) {
    double x1, y1, x2, y2;
    at(i, x1, y1);
    at(i + 1, x2, y2);
    double a1 = 2 * M_PI * i / n, a2 = 2 * M_PI * (i + 1) / n;
    // Handle length, the same on both sides of a point and at right angles to its spoke, so
    // neighbouring curves join without a corner. With 8 lobes it is about 0.43 r.
    double k = r * 0.55 * 2 * M_PI / n;
    cairo_curve_to(cr, x1 - k * std::sin(a1), y1 + k * std::cos(a1), x2 + k * std::sin(a2),
                   y2 - k * std::cos(a2), x2, y2);
  }
  cairo_close_path(cr);
}

// Traces from the left base over two cusps to the right base. Multiplying heights by dir mirrors
// the tooth: with baseY -50, h 120 and dir 1 the cusps reach 70 and the notch between them 64.
void drawTooth(cairo_t* cr, double cx, double baseY, double w, double h, int dir, bool cavity) {
  double tip = baseY + dir * h;
  cairo_move_to(cr, cx - w / 2, baseY);
  cairo_curve_to(cr, cx - w / 2 - 3, baseY + dir * h * 0.5, cx - w / 2, tip, cx - w * 0.25, tip);
  cairo_curve_to(cr, cx - w * 0.1, tip, cx - w * 0.05, tip - dir * 6, cx, tip - dir * 6);
  cairo_curve_to(cr, cx + w * 0.05, tip - dir * 6, cx + w * 0.1, tip, cx + w * 0.25, tip);
  cairo_curve_to(cr, cx + w / 2, tip, cx + w / 2 + 3, baseY + dir * h * 0.5, cx + w / 2, baseY);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kTooth, pal::kToothShade, tip, baseY, 4);
  gloss(cr, cx - w * 0.2, baseY + dir * h * 0.6, w * 0.1, h * 0.18, 0.8);
  if (cavity) {
    ellipsePath(cr, cx + w * 0.1, baseY + dir * h * 0.72, w * 0.14, h * 0.09);
    setColor(cr, rgb255(90, 60, 40));
    cairo_fill(cr);
  }
}

void toothMascot(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The negative y scale turns the y-up tooth upright in a y-down picture. The face is drawn after
  // the restore, so its offsets carry s themselves.
  cairo_scale(cr, s, -s);
  drawTooth(cr, 0, -50, 100, 120, 1);
  cairo_restore(cr);
  for (int side = -1; side <= 1; side += 2) {
    ellipsePath(cr, cx + side * 18 * s, cy - 15 * s, 7 * s, 10 * s);
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
    gloss(cr, cx + side * 18 * s - 2 * s, cy - 19 * s, 2.5 * s, 3 * s, 0.9);
    glow(cr, cx + side * 32 * s, cy + 4 * s, 12 * s, pal::kCoral, 0.6);
  }
  // With y down, angles from 0 to pi pass below the centre, which makes this a smile.
  cairo_arc(cr, cx, cy + 4 * s, 14 * s, 0.2, M_PI - 0.2);
  strokeLine(cr, pal::kOutline, 4 * s);
}

void drawBlood(cairo_t* cr, double cx, double cy, double r, unsigned seed) {
  blobPath(cr, cx, cy, r, seed, 0.22, 9);
  fillRadialOutline(cr, pal::kRed, pal::kBlood.dark(0.15), cx - r * 0.3, cy + r * 0.3, r * 1.2, 3);
  // A shifted seed keeps the droplets from repeating the numbers that shaped the splash.
  Rng rng(seed + 7);
  for (int k = 0; k < 3; ++k) {
    double a = rng.range(0, 2 * M_PI);
    double d = r * rng.range(1.15, 1.4);
    cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rng.range(0.1, 0.18), 0, 2 * M_PI);
    fillOutline(cr, pal::kBlood, 2.5);
  }
  gloss(cr, cx - r * 0.35, cy + r * 0.35, r * 0.25, r * 0.15, 0.6);
}

void drawDirt(cairo_t* cr, double cx, double cy, double r, unsigned seed, Rgb colour) {
  blobPath(cr, cx, cy, r, seed, 0.3, 8);
  fillRadialOutline(cr, colour.light(0.3), colour.dark(0.1), cx - r * 0.3, cy + r * 0.3, r * 1.3, 3);
  // The specks get their own sequence too; their offsets scale with r but their size does not.
  Rng rng(seed * 3 + 1);
  for (int k = 0; k < 4; ++k) {
    cairo_arc(cr, cx + rng.range(-r * 0.5, r * 0.5), cy + rng.range(-r * 0.5, r * 0.5), rng.range(2, 4), 0,
              2 * M_PI);
    setColor(cr, colour.dark(0.4));
    cairo_fill(cr);
  }
}

void drawGerm(cairo_t* cr, double cx, double cy, double r, int kind) {
  static const Rgb kBodies[5] = {rgb255(150, 220, 80), rgb255(170, 120, 240), rgb255(255, 160, 60),
                                 rgb255(90, 200, 220), rgb255(250, 110, 160)};
  // Needs kind to be 1 or more, or the index turns negative. Colours repeat after 5 while spikes
  // keep growing: kind 6 has the first colour and 13 spikes.
  Rgb body = kBodies[(kind - 1) % 5];
  int spikes = 7 + kind;
  // Spikes go first so the body, about 0.85 r wide, overlaps their roots at 0.8 r.
  for (int i = 0; i < spikes; ++i) {
    double a = 2 * M_PI * i / spikes + kind * 0.3;
    double x1 = cx + r * 0.8 * std::cos(a), y1 = cy + r * 0.8 * std::sin(a);
    double x2 = cx + r * 1.12 * std::cos(a), y2 = cy + r * 1.12 * std::sin(a);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    strokeLine(cr, pal::kOutline, 8);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    strokeLine(cr, body.dark(0.15), 4);
    cairo_arc(cr, x2, y2, 5, 0, 2 * M_PI);
    fillOutline(cr, body.dark(0.15), 2.5);
  }
  blobPath(cr, cx, cy, r * 0.85, static_cast<unsigned>(kind * 11), 0.1, 10);
  fillRadialOutline(cr, body.light(0.35), body.dark(0.05), cx - r * 0.3, cy + r * 0.3, r * 1.1, 4);
  // Eyes (y up: above the centre) and a cheeky grin.
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * r * 0.3, ey = cy + r * 0.2;
    ellipsePath(cr, ex, ey, r * 0.2, r * 0.24);
    fillOutline(cr, pal::kWhite, 3);
    cairo_arc(cr, ex + side * 1.5, ey - 2, r * 0.1, 0, 2 * M_PI);
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - r * 0.35, cy - r * 0.25);
  cairo_curve_to(cr, cx - r * 0.15, cy - r * 0.5, cx + r * 0.15, cy - r * 0.5, cx + r * 0.35, cy - r * 0.25);
  cairo_close_path(cr);
  fillOutline(cr, pal::kThroat, 3);
  // The tooth ends at 0.42 r below the centre, just inside the mouth, whose curve bottoms out near
  // 0.44 r.
  cairo_move_to(cr, cx - r * 0.12, cy - r * 0.3);
  cairo_line_to(cr, cx - r * 0.04, cy - r * 0.42);
  cairo_line_to(cr, cx + r * 0.04, cy - r * 0.3);
  cairo_close_path(cr);
  fillOutline(cr, pal::kWhite, 1.5);
}

void drawFoam(cairo_t* cr, double cx, double cy, double r, unsigned seed) {
  Rng rng(seed);
  for (int k = 0; k < 6; ++k) {
    double a = rng.range(0, 2 * M_PI);
    // The first bubble is the large middle one. The others reach at most 0.6 r + 0.4 r from the
    // centre, so the cluster stays within r apart from its outline.
    double d = k == 0 ? 0 : r * rng.range(0.3, 0.6);
    double br = k == 0 ? r * 0.55 : r * rng.range(0.25, 0.4);
    double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
    cairo_arc(cr, x, y, br, 0, 2 * M_PI);
    fillRadialOutline(cr, pal::kWhite, rgb255(214, 236, 255), x - br * 0.3, y + br * 0.3, br * 1.2, 2.5);
    gloss(cr, x - br * 0.35, y + br * 0.35, br * 0.22, br * 0.16, 0.9);
  }
}

}  // namespace gen
