/*
 * Builds cairo paths and paints them in the flat, outlined cartoon style. The path helpers add to
 * the current path and leave it unpainted; the fill and stroke helpers then consume it, so a shape
 * is built first and painted next. Colour and line width stay set in the context afterwards, which
 * is why each paint helper sets its own. The random generator is separate and depends on its seed
 * alone.
 */
#include "core/draw.h"

#include <algorithm>
#include <cmath>

namespace gen {

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The scaling is undone before anyone strokes the path, so the outline keeps an even width on a
  // flat ellipse. Neither radius may be zero: cairo rejects such a scale and puts the context into
  // an error state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, or the corner arcs would overlap: a 40 x 20 box
  // asked for 15 gets 10.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int n, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    // Starts straight up and alternates outer and inner points pi / n apart, so n = 4 gives eight
    // points at 45 degree steps.
    double a = rotation - M_PI / 2 + i * M_PI / n;
    double r = (i % 2 == 0) ? outer : inner;
    double x = cx + r * std::cos(a);
    double y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void fillOutline(cairo_t* cr, Rgb fill, double lineWidth, Rgb line) {
  setColor(cr, fill);
  if (lineWidth <= 0) {
    cairo_fill(cr);
    return;
  }
  // Keeps the path for the stroke, which lies half over the fill.
  cairo_fill_preserve(cr);
  setColor(cr, line);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

namespace {

// Fills the path with a two-stop pattern (taken over) and outlines it when lineWidth > 0.
void fillPatternOutline(cairo_t* cr, cairo_pattern_t* p, Rgb first, Rgb last, double lineWidth) {
  cairo_pattern_add_color_stop_rgb(p, 0, first.r, first.g, first.b);
  cairo_pattern_add_color_stop_rgb(p, 1, last.r, last.g, last.b);
  cairo_set_source(cr, p);
  // Releases this function's reference; the context holds its own since cairo_set_source.
  cairo_pattern_destroy(p);
  if (lineWidth <= 0) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  setColor(cr, pal::kOutline);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

}  // namespace

void fillGradientOutline(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double lineWidth) {
  fillPatternOutline(cr, cairo_pattern_create_linear(0, y0, 0, y1), top, bottom, lineWidth);
}

void fillRadialOutline(cairo_t* cr, Rgb light, Rgb base, double cx, double cy, double r, double lineWidth) {
  fillPatternOutline(cr, cairo_pattern_create_radial(cx, cy, r * 0.05, cx, cy, r), light, base, lineWidth);
}

void strokeLine(cairo_t* cr, Rgb c, double width, double alpha) {
  setColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  ellipsePath(cr, cx, cy, rx, ry);
  setColor(cr, pal::kWhite, alpha);
  cairo_fill(cr);
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  ellipsePath(cr, cx, cy, rx, ry);
  setColor(cr, {0, 0, 0}, alpha);
  cairo_fill(cr);
}

void paintVertical(cairo_t* cr, int width, int height, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, 0, 0, width, height);
  fillGradientOutline(cr, top, bottom, 0, height, 0);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  // Expects an empty path, as an arc is joined to any current point by a line.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
  cairo_close_path(cr);
}

void curvePath(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
  double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  double dx = x1 - x0, dy = y1 - y0;
  double len = std::hypot(dx, dy);
  // Equal end points would divide by zero; with 1 the normal is simply zero.
  if (len <= 0) len = 1;
  // With y down, a line going right has the normal (0, -1), which is up. The middle of the curve
  // reaches three quarters of bend.
  double nx = dy / len, ny = -dx / len;
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, mx + nx * bend - dx * 0.2, my + ny * bend - dy * 0.2, mx + nx * bend + dx * 0.2,
                 my + ny * bend + dy * 0.2, x1, y1);
}

double Rng::next() {
  // Relies on unsigned wrap-around. Dropping the low 8 bits of a 32-bit state leaves 24, and
  // dividing by 2^24 keeps the result below 1.
  state_ = state_ * 1664525u + 1013904223u;
  return (state_ >> 8) / 16777216.0;
}

}  // namespace gen
