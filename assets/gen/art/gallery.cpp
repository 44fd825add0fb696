// The gallery: the title's gallery button, the frame each kept drawing sits in
// and the empty frame with a pencil shown before any drawing is kept.
#include <cmath>

#include "core/draw.h"
#include "core/image.h"
#include "families.h"

namespace gen {

namespace {

// A small framed picture (sun, hill), centred on (cx, cy), w wide; y down.
void framedPicture(cairo_t* cr, double cx, double cy, double w) {
  double h = w * 0.8, x = cx - w / 2, y = cy - h / 2;
  roundRectPath(cr, x, y, w, h, w * 0.08);
  fillOutline(cr, pal::kWood, 4);
  double inset = w * 0.14;
  cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
  fillOutline(cr, pal::kSky.light(0.3), 3);
  cairo_save(cr);
  cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
  cairo_clip(cr);
  cairo_arc(cr, cx - w * 0.14, cy + h * 0.5, w * 0.36, M_PI, 2 * M_PI);
  setColor(cr, pal::kGrass);
  cairo_fill(cr);
  cairo_arc(cr, cx + w * 0.16, cy - h * 0.12, w * 0.09, 0, 2 * M_PI);
  setColor(cr, pal::kSun);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The title's round glossy button (as the sound switch), holding a framed picture.
void galleryButton(cairo_t* cr) {
  const double size = 116, c = size / 2, r = size / 2 - 6;
  cairo_arc(cr, c, c + 4, r, 0, 2 * M_PI);
  setColor(cr, {0, 0, 0}, 0.22);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  fillRadialOutline(cr, pal::kPurple.light(0.4), pal::kPurple, c - r * 0.3, c - r * 0.4, r * 1.3, 5);
  gloss(cr, c - r * 0.25, c - r * 0.5, r * 0.45, r * 0.2, 0.45);
  framedPicture(cr, c, c + 2, 64);
}

// The wooden frame a thumbnail sits in; the drawing covers its inner part.
void thumbnailFrame(cairo_t* cr, int w, int h) {
  roundRectPath(cr, 6, 10, w - 12, h - 12, 18);
  setColor(cr, {0, 0, 0}, 0.22);
  cairo_fill(cr);
  roundRectPath(cr, 4, 4, w - 12, h - 12, 18);
  fillGradientOutline(cr, pal::kWood.light(0.25), pal::kBrown, 4, h - 8, 5);
  roundRectPath(cr, 18, 18, w - 40, h - 40, 6);
  fillOutline(cr, pal::kCream, 3);
}

// An empty frame with a pencil leaning on it: nothing kept yet, go and draw.
void emptyFrame(cairo_t* cr, int w, int h) {
  thumbnailFrame(cr, w - 60, h - 40);
  // A few dashes of a drawing still to come.
  double dash[] = {14, 12};
  cairo_set_dash(cr, dash, 2, 0);
  roundRectPath(cr, 48, 48, w - 160, h - 140, 20);
  strokeLine(cr, pal::kSkyDeep.light(0.3), 5);
  cairo_set_dash(cr, nullptr, 0, 0);
  // The pencil, tip down to the frame's corner.
  cairo_save(cr);
  cairo_translate(cr, w - 70, h - 120);
  cairo_rotate(cr, 0.5);
  cairo_move_to(cr, 0, 60);
  cairo_line_to(cr, -18, 30);
  cairo_line_to(cr, -18, -110);
  cairo_line_to(cr, 18, -110);
  cairo_line_to(cr, 18, 30);
  cairo_close_path(cr);
  fillOutline(cr, pal::kSun, 4);
  cairo_move_to(cr, 0, 60);
  cairo_line_to(cr, -18, 30);
  cairo_line_to(cr, 18, 30);
  cairo_close_path(cr);
  fillOutline(cr, pal::kWood.light(0.3), 3);
  cairo_move_to(cr, 0, 60);
  cairo_line_to(cr, -6, 50);
  cairo_line_to(cr, 6, 50);
  cairo_close_path(cr);
  setColor(cr, pal::kOutline);
  cairo_fill(cr);
  roundRectPath(cr, -18, -130, 36, 22, 6);
  fillOutline(cr, pal::kPink, 4);
  cairo_restore(cr);
  // A smile on the frame.
  cairo_arc(cr, (w - 60) / 2.0, (h - 40) / 2.0 + 10, 40, 0.2 * M_PI, 0.8 * M_PI);
  strokeLine(cr, pal::kCoral, 7);
  for (int k = -1; k <= 1; k += 2) {
    cairo_arc(cr, (w - 60) / 2.0 + k * 28, (h - 40) / 2.0 - 20, 8, 0, 2 * M_PI);
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
  }
}

}  // namespace

void addGalleryJobs(JobList& jobs) {
  addPicture(jobs, "Gallery_Button.png", 116, 116, galleryButton);
  addPicture(jobs, "Gallery_Frame.png", 216, 288, [](cairo_t* cr) { thumbnailFrame(cr, 216, 288); });
  addPicture(jobs, "Gallery_Empty.png", 420, 520, [](cairo_t* cr) { emptyFrame(cr, 420, 520); });
}

}  // namespace gen
