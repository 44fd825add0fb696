// The open mouth laid into the head, in design units (y up).
#include <cmath>

#include "art/rig.h"
#include "core/draw.h"

namespace gen {

namespace {

using mouth::kCentre;

void innerEllipse(cairo_t* cr, double grow = 0) {
  mouthPath(cr, grow);
}

// One tooth: a rounded block with a gloss, crown toward dir (+1 up, -1 down).
void tooth(cairo_t* cr, double cx, double baseY, double w, double h, int dir) {
  double tip = baseY + dir * h;
  cairo_move_to(cr, cx - w / 2, baseY);
  cairo_line_to(cr, cx - w / 2, tip - dir * w * 0.35);
  cairo_curve_to(cr, cx - w / 2, tip + dir * 2, cx - w * 0.1, tip + dir * 4, cx, tip);
  cairo_curve_to(cr, cx + w * 0.1, tip + dir * 4, cx + w / 2, tip + dir * 2, cx + w / 2,
                 tip - dir * w * 0.35);
  cairo_line_to(cr, cx + w / 2, baseY);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kTooth, pal::kToothShade, baseY, tip, 3.5);
  gloss(cr, cx - w * 0.18, baseY + dir * h * 0.45, w * 0.12, h * 0.22, 0.7);
}

void jawContour(cairo_t* cr, int p) {
  HeadShape h = headShape(p);
  double top = rigLayout(p).face.y - 50;
  double w = h.halfWidthAt(top) + 1;
  double cx = h.cx;
  cairo_move_to(cr, cx - w, top);
  cairo_curve_to(cr, cx - w - 8, top - 90, cx - 236, 420, cx - 222, 340);
  cairo_curve_to(cr, cx - 205, 250, cx - 110, 205, cx, 202);
  cairo_curve_to(cr, cx + 110, 205, cx + 205, 250, cx + 222, 340);
  cairo_curve_to(cr, cx + 236, 420, cx + w + 8, top - 90, cx + w, top);
}

// The mouth opening, stretched toward the lower left by the skin wrapper at frames 1 to 7.
void openingPath(cairo_t* cr, int frame) {
  mouthPath(cr, mouth::kLipWidth);
  if (frame > 0) {
    double t = frame / 7.0;
    ellipsePath(cr, 300 - 34 * t, 300 - 36 * t, 30 + 30 * t, 22 + 22 * t);
  }
}

}  // namespace

namespace mouth {
double topEdge(double x, double grow) {
  double d = std::fabs(x - kCentre.x) / (kHalfWidth + grow);
  if (d >= 1) return kCentre.y;
  return kCentre.y + (kTopHeight + grow) * std::pow(1 - std::pow(d, kTopPower), 1 / kTopPower);
}
double bottomEdge(double x, double grow) {
  double d = (x - kCentre.x) / (kHalfWidth + grow);
  return kCentre.y - (kBottomHeight + grow) * std::sqrt(std::max(0.0, 1 - d * d));
}
}  // namespace mouth

void mouthPath(cairo_t* cr, double grow) {
  const int n = 240;
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n, c = std::cos(t), s = std::sin(t);
    double power = s > 0 ? 2 / mouth::kTopPower : 1.0;
    double x = kCentre.x + (mouth::kHalfWidth + grow) * std::copysign(std::pow(std::fabs(c), power), c);
    double y = kCentre.y + (s > 0 ? mouth::kTopHeight + grow : mouth::kBottomHeight + grow) *
                               std::copysign(std::pow(std::fabs(s), power), s);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void jawPath(cairo_t* cr, int p) {
  // The contour and then the chin line back under the face.
  jawContour(cr, p);
  HeadShape h = headShape(p);
  double top = rigLayout(p).face.y - 50;
  double w = h.halfWidthAt(top) + 1;
  cairo_curve_to(cr, h.cx + w * 0.5, top + 40, h.cx - w * 0.5, top + 40, h.cx - w, top);
  cairo_close_path(cr);
}

void drawGums(cairo_t* cr) {
  innerEllipse(cr, 4);
  fillRadialOutline(cr, pal::kGum.light(0.15), pal::kGum.dark(0.12), kCentre.x, kCentre.y + 40, 210, 0);
}

void drawMouthInside(cairo_t* cr) {
  // The dark throat under the arch of the soft palate, leaving a band of gum around it.
  cairo_move_to(cr, kCentre.x - 150, kCentre.y - 20);
  cairo_curve_to(cr, kCentre.x - 150, kCentre.y - 110, kCentre.x + 150, kCentre.y - 110, kCentre.x + 150,
                 kCentre.y - 20);
  cairo_curve_to(cr, kCentre.x + 140, kCentre.y + 50, kCentre.x + 60, kCentre.y + 92, kCentre.x,
                 kCentre.y + 94);
  cairo_curve_to(cr, kCentre.x - 60, kCentre.y + 92, kCentre.x - 140, kCentre.y + 50, kCentre.x - 150,
                 kCentre.y - 20);
  cairo_close_path(cr);
  fillRadialOutline(cr, pal::kThroat.dark(0.35), pal::kThroat, kCentre.x, kCentre.y + 10, 170, 0);
  // Lower teeth along the bottom of the mouth.
  cairo_save(cr);
  innerEllipse(cr);
  cairo_clip(cr);
  const double xs[] = {305, 462, 508};
  for (double x : xs) tooth(cr, x, mouth::bottomEdge(x) - 6, 40, 50, 1);
  cairo_restore(cr);
}

void drawUvula(cairo_t* cr) {
  // Hangs from (385, 492) behind the gum; the sprite rocks about (385, 481).
  const double x = 385, top = 494, neck = 468, bulbY = 442, bulb = 17;
  cairo_move_to(cr, x - 12, top);
  cairo_curve_to(cr, x - 11, neck + 8, x - 9, neck, x - bulb * 0.85, bulbY + 8);
  cairo_curve_to(cr, x - bulb * 1.1, bulbY - 4, x - bulb * 0.7, bulbY - bulb, x, bulbY - bulb);
  cairo_curve_to(cr, x + bulb * 0.7, bulbY - bulb, x + bulb * 1.1, bulbY - 4, x + bulb * 0.85, bulbY + 8);
  cairo_curve_to(cr, x + 9, neck, x + 11, neck + 8, x + 12, top);
  cairo_close_path(cr);
  fillRadialOutline(cr, pal::kGum.light(0.2), pal::kGum.dark(0.08), x - 5, bulbY + 2, 40, 3.5);
  gloss(cr, x - 6, bulbY + 2, 4, 7, 0.55);
}

void drawTongue(cairo_t* cr) {
  double cx = 382, cy = 350;
  cairo_move_to(cr, cx - 118, cy - 20);
  cairo_curve_to(cr, cx - 120, cy + 60, cx - 40, cy + 70, cx, cy + 55);
  cairo_curve_to(cr, cx + 40, cy + 70, cx + 120, cy + 60, cx + 118, cy - 20);
  cairo_curve_to(cr, cx + 100, cy - 75, cx - 100, cy - 75, cx - 118, cy - 20);
  cairo_close_path(cr);
  fillRadialOutline(cr, pal::kTongue.light(0.25), pal::kTongue.dark(0.1), cx - 20, cy + 20, 140, 4.5);
  cairo_move_to(cr, cx, cy + 45);
  cairo_curve_to(cr, cx - 4, cy + 10, cx + 4, cy - 20, cx, cy - 40);
  strokeLine(cr, pal::kTongue.dark(0.3), 5);
  gloss(cr, cx - 55, cy + 25, 22, 10, 0.35);
}

void drawLips(cairo_t* cr) {
  mouthPath(cr, mouth::kLipWidth);
  innerEllipse(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillRadialOutline(cr, pal::kLip.light(0.2), pal::kLip.dark(0.1), kCentre.x, kCentre.y + 80, 230, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  innerEllipse(cr);
  strokeLine(cr, pal::kLip.dark(0.45), 4);
  gloss(cr, kCentre.x - 80, mouth::topEdge(kCentre.x - 80) + 9, 40, 4, 0.4);
}

void drawUpperTeeth(cairo_t* cr) {
  cairo_save(cr);
  innerEllipse(cr);
  cairo_clip(cr);
  // The gum along the top edge, then the teeth hanging from it: long in front,
  // short toward the corners, where the germs sit close under the lip.
  const int n = 60;
  for (int i = 0; i <= n; ++i) {
    double x = kCentre.x - mouth::kHalfWidth + 2 * mouth::kHalfWidth * i / n;
    double y = mouth::topEdge(x) - 4;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  strokeLine(cr, pal::kGum, 22);
  const double lengths[] = {22, 46, 54, 58, 54, 46, 22};
  for (int k = -3; k <= 3; ++k) {
    double x = kCentre.x + k * 38;
    tooth(cr, x, mouth::topEdge(x) - 8, 36, lengths[k + 3], -1);
  }
  cairo_restore(cr);
}

void drawTopSkin(cairo_t* cr, int p, int frame) {
  const PatientLook& look = patientLook(p);
  HeadShape h = headShape(p);
  cairo_save(cr);
  // Skin of the jaw with the mouth opening cut out.
  jawPath(cr, p);
  openingPath(cr, frame);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip_preserve(cr);
  // The same shading as the face, so jaw and face meet without a seam.
  fillRadialOutline(cr, look.skin.light(0.25), look.skin.dark(0.04), h.cx - 70, h.cy + 90, h.rx * 1.3, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Chin dimple.
  cairo_move_to(cr, h.cx - 22, 232);
  cairo_curve_to(cr, h.cx - 10, 222, h.cx + 10, 222, h.cx + 22, 232);
  strokeLine(cr, look.skin.dark(0.2), 4);
  if (frame > 0) {
    // Creases where the wrapper pulls the skin toward the lower left.
    for (int k = 0; k < std::min(frame, 4); ++k) {
      double a = 0.45 + k * 0.3;
      cairo_move_to(cr, 262 + 60 * std::cos(a), 262 + 50 * std::sin(a) - 10);
      cairo_line_to(cr, 262 + (90 + frame * 6) * std::cos(a), 262 + (80 + frame * 5) * std::sin(a) - 10);
      strokeLine(cr, look.skin.dark(0.22), 3.5);
    }
  }
  cairo_restore(cr);
  // Outlines: jaw contour and the rim of the opening (the lips lie under it).
  jawContour(cr, p);
  strokeLine(cr, pal::kOutline, 5);
  openingPath(cr, frame);
  strokeLine(cr, pal::kOutline, 5);
  if (frame > 0) {
    // The pulled part of the lower lip.
    double t = frame / 7.0;
    ellipsePath(cr, 300 - 34 * t, 300 - 36 * t, 30 + 30 * t, 22 + 22 * t);
    strokeLine(cr, pal::kLip, 7);
  }
}

void drawWholePatient(cairo_t* cr, int p, int lidFrame) {
  const PatientLook& look = patientLook(p);
  drawBody(cr, p);
  if (look.style == HairStyle::kPigtails) drawCrown(cr, p, 2);
  drawHair(cr, p);
  drawFace(cr, p);
  drawEar(cr, p, true);
  drawEar(cr, p, false);
  drawEyeWhite(cr, p, true);
  drawEyeWhite(cr, p, false);
  drawEyeball(cr, p, true);
  drawEyeball(cr, p, false);
  drawLid(cr, p, true, lidFrame);
  drawLid(cr, p, false, lidFrame);
  drawBrow(cr, p, true, 5);
  drawBrow(cr, p, false, 5);
  drawGums(cr);
  drawMouthInside(cr);
  drawTongue(cr);
  drawLips(cr);
  drawUpperTeeth(cr);
  drawTopSkin(cr, p, 0);
  drawMustache(cr, p);
  drawNose(cr, p);
  if (look.style != HairStyle::kPigtails) {
    drawCrown(cr, p, 2);
    drawCrown(cr, p, 1);
  }
}

}  // namespace gen
