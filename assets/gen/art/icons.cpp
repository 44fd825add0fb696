/*
 * Draws the tool pictures at icon size. drawIcon() picks a table row by the enum value, sets up a
 * transform that fits the tool's own y-up drawing to the requested square, and calls the row's
 * function. The small functions before the table give the tools one common signature, fixing the
 * state or part to show and putting tools made of several parts together.
 */
#include "art/icons.h"

#include <cmath>

#include "art/tools_draw.h"

namespace gen {

namespace {

struct IconSpec {
  void (*draw)(cairo_t*);
  double cx, cy;    // centre of the drawing in the tool's own units (y up)
  double extent;    // size of the drawing in tool units
  double rotation;  // turn applied for the icon (radians)
};

void film(cairo_t* cr) {
  drawFilmHolder(cr, false);
  // Not undone here; the save and restore in drawIcon() keep the shift from reaching other
  // drawing.
  cairo_translate(cr, 0, -10);
  drawFilmHolder(cr, true);
}
void xray(cairo_t* cr) {
  drawXrayMachine(cr, false);
}
void wrapper(cairo_t* cr) {
  drawSkinWrapper(cr, false);
}
void rubber(cairo_t* cr) {
  drawRubbingTool(cr);
}
void injection(cairo_t* cr) {
  // Assembled syringe, upright.
  cairo_save(cr);
  drawSyringePart(cr, 1);
  cairo_translate(cr, 8, -152);
  drawSyringePart(cr, 2);
  cairo_restore(cr);
  cairo_save(cr);
  // Each save and restore pair makes the offset count from the tool's origin. If this one were
  // kept, part 4 would land at (−10, −269) instead of (7, −108).
  cairo_translate(cr, -17, -161);
  drawSyringePart(cr, 3);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 7, -108);
  drawSyringePart(cr, 4);
  cairo_restore(cr);
}
void mover(cairo_t* cr) {
  drawToothMover(cr);
}
void remover(cairo_t* cr) {
  drawRemoverJaw(cr, false);
  drawRemoverJaw(cr, true);
}
void suction(cairo_t* cr) {
  drawSuctionTool(cr);
}
void gel(cairo_t* cr) {
  drawGelSprayer(cr);
}
void band(cairo_t* cr) {
  drawBandAid(cr, false);
}
void shower(cairo_t* cr) {
  drawShower(cr);
}
void waterRemover(cairo_t* cr) {
  drawWaterRemover(cr);
}
void swellSyringe(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 0, -17);
  drawSwellSyringePart(cr, 4);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, 59);
  drawSwellSyringePart(cr, 2);
  cairo_restore(cr);
  // Drawn last so that part 1 lies over the other two.
  drawSwellSyringePart(cr, 1);
}
void cotton(cairo_t* cr) {
  drawCotton(cr, false);
}
void freshener(cairo_t* cr) {
  drawFreshener(cr);
}
void tongueCleaner(cairo_t* cr) {
  drawTongueCleaner(cr);
}
void toothBrush(cairo_t* cr) {
  drawToothBrush(cr);
}
void laser(cairo_t* cr) {
  drawLaserPen(cr);
}
void drill(cairo_t* cr) {
  drawBugDrill(cr, 1);
}
void cottonStick(cairo_t* cr) {
  drawCottonStick(cr);
}
void tube(cairo_t* cr) {
  drawCreamTube(cr);
}

// The rows have to stand in the order of Icon, because the enum value is the index and nothing
// checks the match. A new icon needs its row at the same position.
const IconSpec& iconSpec(Icon icon) {
  static const IconSpec kSpecs[] = {
      {film, 0, -10, 110, 0},
      {xray, 0, -25, 230, 0},
      {wrapper, 0, -5, 210, 0},
      {rubber, -20, 10, 230, 0},
      {injection, 5, -120, 270, 0.5},
      {mover, 0, -115, 280, -0.6},
      {remover, 0, 15, 400, 0.35},
      {suction, -115, -40, 300, 0},
      {gel, -100, -15, 270, 0},
      {band, 0, 0, 130, 0.3},
      {shower, -90, -110, 280, 0},
      {waterRemover, -20, -115, 270, 0.2},
      {swellSyringe, 0, 20, 210, 0.4},
      {cotton, 0, 0, 90, 0},
      {freshener, 0, -5, 150, 0},
      {tongueCleaner, -75, 30, 300, 0},
      {toothBrush, -70, 5, 320, 0.3},
      {laser, 10, -85, 230, 0},
      {drill, 0, 0, 170, 0},
      {cottonStick, 0, 0, 170, 0.5},
      {tube, 0, 0, 130, 0},
  };
  return kSpecs[static_cast<int>(icon)];
}

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size) {
  const IconSpec& s = iconSpec(icon);
  // Pixels per tool unit: a size of 115 with an extent of 230 gives 0.5.
  double k = size / s.extent;
  cairo_save(cr);
  // Cairo applies the transform set last to the points first: the drawing's centre moves to the
  // origin, is scaled and flipped to y down, turned, then placed at (cx, cy). Turning therefore
  // happens about the drawing's centre, and a positive rotation is clockwise on the picture.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, s.rotation);
  cairo_scale(cr, k, -k);
  cairo_translate(cr, -s.cx, -s.cy);
  s.draw(cr);
  cairo_restore(cr);
}

}  // namespace gen
