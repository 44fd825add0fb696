#include "art/tools_draw.h"

#include <cmath>

#include "art/shapes.h"
#include "core/draw.h"

namespace gen {

namespace {

constexpr double kToolLine = 4.0;

// A thick stick from (x0, y0) to (x1, y1) with an outline.
void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeLine(cr, pal::kOutline, width + 2 * kToolLine);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeLine(cr, c, width);
  // Light edge along one side.
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  if (len > 0 && width > 8) {
    double nx = -dy / len * width * 0.22, ny = dx / len * width * 0.22;
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1 + nx, y1 + ny);
    strokeLine(cr, c.light(0.5), width * 0.2);
  }
}

void grip(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
  rod(cr, x0, y0, x1, y1, width, c);
  for (int k = 1; k < 5; ++k) {
    double t = k / 5.0;
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    cairo_move_to(cr, x - nx, y - ny);
    cairo_line_to(cr, x + nx, y + ny);
    strokeLine(cr, c.dark(0.3), 3);
  }
}

}  // namespace

void drawFilmHolder(cairo_t* cr, bool upper) {
  if (upper) {
    // The film card on top.
    roundRectPath(cr, -26, -20, 52, 40, 6);
    fillOutline(cr, rgb255(60, 70, 90), kToolLine);
    roundRectPath(cr, -18, -12, 36, 24, 4);
    fillOutline(cr, rgb255(120, 200, 240), 2);
    gloss(cr, -8, 5, 6, 3, 0.6);
    return;
  }
  // The bite block and the ring of the holder.
  rod(cr, -45, -12, 40, -12, 10, pal::kSteel);
  roundRectPath(cr, -30, -30, 60, 30, 8);
  fillOutline(cr, pal::kSun, kToolLine);
  cairo_arc(cr, 40, -12, 14, 0, 2 * M_PI);
  fillOutline(cr, pal::kCoral, kToolLine);
}

void drawXrayMachine(cairo_t* cr, bool ghost) {
  if (ghost) {
    const double dashes[] = {14, 10};
    cairo_set_dash(cr, dashes, 2, 0);
    roundRectPath(cr, -95, -70, 150, 150, 26);
    strokeLine(cr, pal::kWhite, 6);
    cairo_move_to(cr, 55, 30);
    cairo_line_to(cr, 100, 45);
    cairo_line_to(cr, 100, -35);
    cairo_line_to(cr, 55, -20);
    strokeLine(cr, pal::kWhite, 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  // Arm down to the floor stand.
  rod(cr, -40, -70, -40, -125, 22, pal::kSteelDark);
  roundRectPath(cr, -90, -135, 100, 22, 10);
  fillOutline(cr, pal::kSteelDark, kToolLine);
  // The head with its cone pointing at the patient.
  roundRectPath(cr, -95, -70, 150, 150, 26);
  fillGradientOutline(cr, pal::kCream, rgb255(210, 214, 230), 80, -70, kToolLine);
  cairo_move_to(cr, 55, 30);
  cairo_line_to(cr, 100, 45);
  cairo_line_to(cr, 100, -35);
  cairo_line_to(cr, 55, -20);
  cairo_close_path(cr);
  fillOutline(cr, pal::kSkyDeep, kToolLine);
  // Radiation sign and a lamp.
  cairo_arc(cr, -20, 5, 30, 0, 2 * M_PI);
  fillOutline(cr, pal::kSun, 3);
  for (int k = 0; k < 3; ++k) {
    double a = M_PI / 2 + k * 2 * M_PI / 3;
    cairo_move_to(cr, -20, 5);
    cairo_arc(cr, -20, 5, 24, a - 0.45, a + 0.45);
    cairo_close_path(cr);
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
  }
  cairo_arc(cr, -20, 5, 6, 0, 2 * M_PI);
  fillOutline(cr, pal::kSun, 2);
  cairo_arc(cr, 30, 58, 9, 0, 2 * M_PI);
  fillOutline(cr, pal::kGrass, 3);
}

void drawTimerFrame(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 88, 0, 2 * M_PI);
  fillOutline(cr, pal::kCoral, 5);
  cairo_arc(cr, 0, 0, 72, 0, 2 * M_PI);
  fillRadialOutline(cr, pal::kWhite, pal::kCream, -10, 10, 80, 4);
  for (int k = 0; k < 12; ++k) {
    double a = k * M_PI / 6;
    double r0 = k % 3 == 0 ? 52 : 58;
    cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
    cairo_line_to(cr, 66 * std::cos(a), 66 * std::sin(a));
    strokeLine(cr, pal::kOutline, k % 3 == 0 ? 6 : 3);
  }
  // Bells on top.
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, side * 55, 78, 16, 0, 2 * M_PI);
    fillOutline(cr, pal::kGold, 4);
  }
}

void drawTimerPointer(cairo_t* cr) {
  // The hand, pivoting 30 % up from the bottom of its picture; origin is the image centre.
  double pivotY = -28;  // (0.3 - 0.5) * 140
  cairo_move_to(cr, 0, pivotY);
  cairo_line_to(cr, 0, pivotY + 70);
  strokeLine(cr, pal::kOutline, 12);
  cairo_move_to(cr, 0, pivotY);
  cairo_line_to(cr, 0, pivotY + 70);
  strokeLine(cr, pal::kRed, 6);
  cairo_arc(cr, 0, pivotY, 9, 0, 2 * M_PI);
  fillOutline(cr, pal::kRed, 3);
}

void drawSkinWrapper(cairo_t* cr, bool ghost) {
  // A curved lip retractor: the hook rests on the lower lip (upper right), the
  // handle runs to the lower left. The picture is larger than the tool so the
  // child's swipes stay on it.
  if (ghost) {
    const double dashes[] = {12, 9};
    cairo_set_dash(cr, dashes, 2, 0);
    ellipsePath(cr, 20, 15, 75, 60);
    strokeLine(cr, pal::kWhite, 6, 0.9);
    cairo_set_dash(cr, nullptr, 0, 0);
    return;
  }
  cairo_move_to(cr, 40, 70);
  cairo_curve_to(cr, 95, 75, 100, 20, 60, 20);
  strokeLine(cr, pal::kOutline, 30);
  cairo_move_to(cr, 40, 70);
  cairo_curve_to(cr, 95, 75, 100, 20, 60, 20);
  strokeLine(cr, pal::kMint, 22);
  grip(cr, 55, 25, -70, -80, 24, pal::kTeal);
  cairo_arc(cr, -78, -86, 16, 0, 2 * M_PI);
  fillOutline(cr, pal::kTeal.dark(0.1), kToolLine);
}

void drawRubbingTool(cairo_t* cr) {
  // A sponge on a stick; the sponge (its working end) sits up-left of the finger.
  grip(cr, -50, 30, 80, -60, 22, pal::kPurple);
  roundRectPath(cr, -120, 25, 80, 55, 16);
  fillRadialOutline(cr, rgb255(255, 240, 140), pal::kSun, -95, 65, 70, kToolLine);
  Rng rng(3);
  for (int k = 0; k < 9; ++k) {
    cairo_arc(cr, rng.range(-110, -50), rng.range(32, 72), rng.range(2.5, 5), 0, 2 * M_PI);
    setColor(cr, pal::kGold.dark(0.15));
    cairo_fill(cr);
  }
}

void drawCloseMarker(cairo_t* cr, double r, bool pressed) {
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  fillRadialOutline(cr, pressed ? pal::kCoral : pal::kRed.light(0.3), pal::kRed, -r * 0.3, r * 0.3, r * 1.2,
                    4);
  double k = r * 0.42;
  cairo_move_to(cr, -k, -k);
  cairo_line_to(cr, k, k);
  cairo_move_to(cr, -k, k);
  cairo_line_to(cr, k, -k);
  strokeLine(cr, pal::kWhite, r * 0.22);
}

void drawTargetRing(cairo_t* cr, double r) {
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  setColor(cr, pal::kWhite, 0.25);
  cairo_fill_preserve(cr);
  strokeLine(cr, pal::kRed, 8);
  cairo_arc(cr, 0, 0, r * 0.55, 0, 2 * M_PI);
  strokeLine(cr, pal::kWhite, 7);
  cairo_arc(cr, 0, 0, r * 0.2, 0, 2 * M_PI);
  setColor(cr, pal::kRed);
  cairo_fill(cr);
}

void drawSyringePart(cairo_t* cr, int part) {
  // The injection, drawn upright with its needle down; the game turns it 30 degrees.
  switch (part) {
    case 1: {  // plunger: origin at its anchor; thumb pad above, rod down into the barrel
      rod(cr, 9, 2, 9, -92, 12, pal::kSteel);
      roundRectPath(cr, -10, -104, 38, 12, 4);
      fillOutline(cr, rgb255(70, 70, 90), 3);
      ellipsePath(cr, 9, 8, 34, 9);
      fillOutline(cr, pal::kSteel, kToolLine);
      break;
    }
    case 2: {  // the medicine inside, anchored near its bottom
      roundRectPath(cr, -15, -5, 30, 60, 5);
      fillGradientOutline(cr, rgb255(160, 240, 200), rgb255(70, 200, 170), 55, -5, 0);
      break;
    }
    case 3: {  // needle: hub at the top, origin at the anchor (top, 10 % from the left)
      roundRectPath(cr, 12, -18, 24, 18, 5);
      fillOutline(cr, pal::kSky, 3);
      cairo_move_to(cr, 24, -18);
      cairo_line_to(cr, 24, -86);
      strokeLine(cr, pal::kOutline, 7);
      cairo_move_to(cr, 24, -18);
      cairo_line_to(cr, 24, -86);
      strokeLine(cr, pal::kSteel.light(0.3), 3);
      break;
    }
    default: {  // barrel, centred: glass with marks and finger flanges at the top
      roundRectPath(cr, -31, 38, 62, 10, 4);
      fillOutline(cr, pal::kSteel, 3);
      roundRectPath(cr, -20, -46, 40, 88, 8);
      setColor(cr, pal::kSky, 0.28);
      cairo_fill_preserve(cr);
      strokeLine(cr, pal::kOutline, kToolLine);
      for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, -20, -30 + k * 15);
        cairo_line_to(cr, -8, -30 + k * 15);
        strokeLine(cr, pal::kOutline, 2);
      }
      cairo_move_to(cr, -8, -48);
      cairo_line_to(cr, 8, -48);
      cairo_line_to(cr, 3, -56);
      cairo_line_to(cr, -3, -56);
      cairo_close_path(cr);
      fillOutline(cr, pal::kSteel, 3);
      gloss(cr, 10, 0, 4, 30, 0.6);
      break;
    }
  }
}

void drawToothMover(cairo_t* cr) {
  // An elevator: handle at the top (where the finger is), blade 250 below.
  grip(cr, 0, 20, 0, -140, 30, pal::kSkyDeep);
  rod(cr, 0, -140, 0, -236, 9, pal::kSteel);
  cairo_move_to(cr, -11, -232);
  cairo_line_to(cr, 11, -232);
  cairo_line_to(cr, 6, -250);
  cairo_line_to(cr, -6, -250);
  cairo_close_path(cr);
  fillOutline(cr, pal::kSteel, 3);
}

void drawRemoverJaw(cairo_t* cr, bool front) {
  // Forceps: handles at the top, hinge, beaks that close around the tooth at (-50, -155).
  double s = front ? 1 : -1;
  cairo_move_to(cr, 10 + s * 55, 190);
  cairo_curve_to(cr, 10 + s * 50, 80, -20 + s * 20, 10, -20 + s * 6, -40);
  cairo_curve_to(cr, -30 + s * 4, -90, -50 + s * 40, -120, -50 + s * 24, -158);
  strokeLine(cr, pal::kOutline, 24);
  cairo_move_to(cr, 10 + s * 55, 190);
  cairo_curve_to(cr, 10 + s * 50, 80, -20 + s * 20, 10, -20 + s * 6, -40);
  cairo_curve_to(cr, -30 + s * 4, -90, -50 + s * 40, -120, -50 + s * 24, -158);
  strokeLine(cr, front ? pal::kSteel : pal::kSteelDark, 15);
  roundRectPath(cr, s * 55 - 12, 120, 24, 74, 10);
  fillOutline(cr, front ? pal::kCoral : pal::kOrange, kToolLine);
  if (front) {
    cairo_arc(cr, -20, -40, 12, 0, 2 * M_PI);
    fillOutline(cr, pal::kSteel.light(0.3), kToolLine);
  }
}

void drawSuctionTool(cairo_t* cr) {
  // Held at its right end; the tube curves down to the nozzle at (25, -95).
  grip(cr, -255, 15, -120, 15, 30, pal::kMint);
  cairo_move_to(cr, -120, 15);
  cairo_curve_to(cr, -40, 15, 22, 15, 22, -40);
  cairo_line_to(cr, 22, -90);
  strokeLine(cr, pal::kOutline, 22);
  cairo_move_to(cr, -120, 15);
  cairo_curve_to(cr, -40, 15, 22, 15, 22, -40);
  cairo_line_to(cr, 22, -90);
  strokeLine(cr, pal::kSteel, 13);
  roundRectPath(cr, 12, -104, 20, 16, 5);
  fillOutline(cr, pal::kSteelDark, 3);
}

void drawGelSprayer(cairo_t* cr) {
  // A gel gun held at its right; the nozzle tip is at (-229, -25).
  roundRectPath(cr, -150, -24, 170, 48, 16);
  fillGradientOutline(cr, pal::kLilac, pal::kPurple, 24, -24, kToolLine);
  roundRectPath(cr, -120, -12, 90, 24, 10);
  fillOutline(cr, rgb255(160, 240, 200), 3);
  cairo_move_to(cr, -150, -6);
  cairo_line_to(cr, -225, -25);
  strokeLine(cr, pal::kOutline, 14);
  cairo_move_to(cr, -150, -6);
  cairo_line_to(cr, -225, -25);
  strokeLine(cr, pal::kSteel, 7);
  roundRectPath(cr, 0, -60, 22, 60, 8);
  fillOutline(cr, pal::kPurple.dark(0.15), kToolLine);
}

void drawBandAid(cairo_t* cr, bool bloody) {
  if (bloody) {
    // A faint pink stain seeping through the pad: a soft edge, never a red blot.
    for (int ring = 0; ring < 3; ++ring) {
      blobPath(cr, 0, 0, 19 - ring * 5, 41 + static_cast<unsigned>(ring), 0.25, 8);
      setColor(cr, rgb255(240, 128, 150), 0.22);
      cairo_fill(cr);
    }
    return;
  }
  roundRectPath(cr, -60, -26, 120, 52, 24);
  fillGradientOutline(cr, rgb255(255, 214, 170), rgb255(238, 180, 130), 26, -26, kToolLine);
  roundRectPath(cr, -24, -20, 48, 40, 8);
  fillOutline(cr, pal::kCream, 3);
  for (int k = 0; k < 4; ++k) {
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, side * (36 + (k % 2) * 10), -10 + (k / 2) * 20, 2.5, 0, 2 * M_PI);
      setColor(cr, rgb255(200, 140, 100));
      cairo_fill(cr);
    }
  }
}

void drawShower(cairo_t* cr) {
  // Hand shower held near its head (top right), hose handle to the lower left.
  grip(cr, -20, -30, -170, -215, 30, pal::kSky);
  cairo_save(cr);
  cairo_translate(cr, -5, -10);
  cairo_rotate(cr, 0.6);
  ellipsePath(cr, 0, 0, 42, 30);
  fillGradientOutline(cr, pal::kSteel.light(0.4), pal::kSteelDark, 30, -30, kToolLine);
  for (int k = -1; k <= 1; ++k) {
    for (int j = -1; j <= 1; ++j) {
      cairo_arc(cr, k * 14, j * 9, 3, 0, 2 * M_PI);
      setColor(cr, pal::kNavy);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

void drawWaterRemover(cairo_t* cr) {
  // Saliva ejector: grip near the finger, tube down to the nozzle at the lower left.
  grip(cr, 25, 10, -20, -110, 28, pal::kCoral);
  cairo_move_to(cr, -20, -110);
  cairo_curve_to(cr, -40, -160, -50, -200, -62, -238);
  strokeLine(cr, pal::kOutline, 20);
  cairo_move_to(cr, -20, -110);
  cairo_curve_to(cr, -40, -160, -50, -200, -62, -238);
  strokeLine(cr, pal::kWhite, 11);
  cairo_arc(cr, -63, -240, 10, 0, 2 * M_PI);
  fillOutline(cr, pal::kSkyDeep, 3);
}

void drawSwellSyringePart(cairo_t* cr, int part) {
  // The swell remover, needle up. Parts: 1 barrel (centred), 2 needle (anchor 10 % up),
  // 3 fill (anchor at its top), 4 plunger (centred; tall so the finger stays on it).
  switch (part) {
    case 1:
      roundRectPath(cr, -35, -50, 70, 10, 4);
      fillOutline(cr, pal::kSteel, 3);
      roundRectPath(cr, -22, -46, 44, 98, 8);
      setColor(cr, pal::kSky, 0.25);
      cairo_fill_preserve(cr);
      strokeLine(cr, pal::kOutline, kToolLine);
      for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, -22, -30 + k * 16);
        cairo_line_to(cr, -10, -30 + k * 16);
        strokeLine(cr, pal::kOutline, 2);
      }
      gloss(cr, 12, 4, 4, 34, 0.6);
      break;
    case 2:
      roundRectPath(cr, -10, -6, 20, 16, 4);
      fillOutline(cr, pal::kSky, 3);
      cairo_move_to(cr, 0, 10);
      cairo_line_to(cr, 0, 58);
      strokeLine(cr, pal::kOutline, 7);
      cairo_move_to(cr, 0, 10);
      cairo_line_to(cr, 0, 58);
      strokeLine(cr, pal::kSteel.light(0.3), 3);
      break;
    case 3:
      roundRectPath(cr, -18, -50, 36, 50, 4);
      fillGradientOutline(cr, rgb255(250, 240, 150), rgb255(230, 200, 80), 0, -50, 0);
      break;
    default:
      roundRectPath(cr, -19, 57 - 10, 38, 10, 3);
      fillOutline(cr, rgb255(70, 70, 90), 3);
      rod(cr, 0, 47, 0, -40, 10, pal::kSteel);
      roundRectPath(cr, -38, -54, 76, 14, 6);
      fillOutline(cr, pal::kSteel, kToolLine);
      break;
  }
}

void drawWaterDrop(cairo_t* cr, double r) {
  cairo_move_to(cr, 0, r * 1.2);
  cairo_curve_to(cr, r * 0.4, r * 0.5, r, 0, r, -r * 0.3);
  cairo_arc_negative(cr, 0, -r * 0.3, r, 0, M_PI);
  cairo_curve_to(cr, -r, 0, -r * 0.4, r * 0.5, 0, r * 1.2);
  cairo_close_path(cr);
  fillRadialOutline(cr, pal::kWater.light(0.5), pal::kWater, -r * 0.3, 0, r * 1.5, 3);
  gloss(cr, -r * 0.35, -r * 0.2, r * 0.18, r * 0.3, 0.8);
}

void drawDustbin(cairo_t* cr, bool front) {
  // The bin stands left of its anchor (its sprite is wider than it is), so what
  // lands in it at x 628, 43 left of the anchor, is inside the front's taper:
  // the opening spans -121 to 61 and the foot -106 to 46 around the anchor.
  const double cx = -30, rimY = 62, footY = -88, rimHalf = 91, footHalf = 76;
  if (!front) {
    ellipsePath(cr, cx, rimY, rimHalf, 20);
    fillOutline(cr, pal::kNavy.dark(0.2), kToolLine);
    return;
  }
  cairo_move_to(cr, cx - rimHalf, rimY);
  cairo_line_to(cr, cx - footHalf, footY);
  cairo_curve_to(cr, cx - 40, footY - 10, cx + 40, footY - 10, cx + footHalf, footY);
  cairo_line_to(cr, cx + rimHalf, rimY);
  cairo_curve_to(cr, cx + 50, rimY - 16, cx - 50, rimY - 16, cx - rimHalf, rimY);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kTeal.light(0.2), pal::kTeal.dark(0.1), rimY, footY - 6, kToolLine);
  for (int k = -1; k <= 1; ++k) {
    cairo_move_to(cr, cx + k * 36, rimY - 26);
    cairo_line_to(cr, cx + k * 30, footY + 16);
    strokeLine(cr, pal::kTeal.dark(0.3), 6);
  }
}

void drawCotton(cairo_t* cr, bool used) {
  Rgb c = used ? rgb255(180, 150, 100) : pal::kWhite;
  blobPath(cr, 0, 0, 36, used ? 91 : 90, 0.16, 10);
  fillRadialOutline(cr, c.light(0.3), c.dark(0.08), -10, 10, 45, used ? 0 : kToolLine);
  if (used) {
    Rng rng(11);
    for (int k = 0; k < 6; ++k) {
      cairo_arc(cr, rng.range(-22, 22), rng.range(-18, 18), rng.range(3, 6), 0, 2 * M_PI);
      setColor(cr, rgb255(120, 90, 50));
      cairo_fill(cr);
    }
  }
}

void drawFreshener(cairo_t* cr) {
  roundRectPath(cr, -32, -75, 64, 110, 18);
  fillGradientOutline(cr, pal::kMint.light(0.2), pal::kTeal, 35, -75, kToolLine);
  roundRectPath(cr, -20, -40, 40, 40, 8);
  fillOutline(cr, pal::kWhite, 3);
  starPath(cr, 0, -20, 14, 6, 5);
  fillOutline(cr, pal::kMint, 2);
  roundRectPath(cr, -14, 35, 28, 18, 4);
  fillOutline(cr, pal::kSteel, 3);
  roundRectPath(cr, -20, 50, 34, 14, 5);
  fillOutline(cr, pal::kRed, 3);
  cairo_arc(cr, -22, 57, 4, 0, 2 * M_PI);
  setColor(cr, pal::kOutline);
  cairo_fill(cr);
}

void drawTongueCleaner(cairo_t* cr) {
  // A scraper loop at (-200, 60), handle toward the finger and beyond.
  grip(cr, -120, 35, 60, -25, 26, pal::kOrange);
  rod(cr, -170, 52, -120, 35, 8, pal::kSteel);
  ellipsePath(cr, -200, 60, 26, 36);
  strokeLine(cr, pal::kOutline, 14);
  ellipsePath(cr, -200, 60, 26, 36);
  strokeLine(cr, pal::kSteel, 7);
}

void drawToothBrush(cairo_t* cr) {
  // Head at (-200, 0), bristles up; handle to the right past the finger.
  grip(cr, -150, -2, 85, -8, 22, pal::kBlue);
  roundRectPath(cr, -228, -14, 80, 22, 10);
  fillOutline(cr, pal::kBlue, kToolLine);
  for (int k = 0; k < 6; ++k) {
    roundRectPath(cr, -222 + k * 12, 6, 9, 26, 3);
    fillOutline(cr, k % 2 ? pal::kWhite : pal::kSky, 2.5);
  }
}

void drawLaserPen(cairo_t* cr) {
  // Held at the origin; the pen points up-right to its nozzle at (55, 15).
  grip(cr, -40, -190, 20, -70, 26, pal::kNavy.light(0.3));
  rod(cr, 20, -70, 50, 5, 26, pal::kSteel);
  cairo_arc(cr, 55, 15, 10, 0, 2 * M_PI);
  fillOutline(cr, pal::kRed, 3);
}

void drawLaserLight(cairo_t* cr, int frame) {
  // Origin at the light's anchor; the beam comes from the pen's nozzle (-30, -130).
  double spot = frame == 1 ? 34 : 42;
  glow(cr, 30, -50, spot + 26, pal::kRed, 0.55);
  cairo_move_to(cr, -30, -130);
  cairo_line_to(cr, 30, -50);
  strokeLine(cr, pal::kRed, 12, 0.5);
  cairo_move_to(cr, -30, -130);
  cairo_line_to(cr, 30, -50);
  strokeLine(cr, pal::kWhite, 4, 0.9);
  glow(cr, 30, -50, spot * 0.6, pal::kWhite, 0.9);
}

void drawBugDrill(cairo_t* cr, int frame) {
  // A drill whose bit points down-left; the frames turn the bit's stripes.
  grip(cr, 20, 20, 65, 65, 34, pal::kGold);
  roundRectPath(cr, -25, -25, 60, 60, 14);
  fillGradientOutline(cr, pal::kCoral, pal::kRed, 35, -25, kToolLine);
  cairo_move_to(cr, -20, -20);
  cairo_line_to(cr, -62, -62);
  strokeLine(cr, pal::kOutline, 16);
  cairo_move_to(cr, -20, -20);
  cairo_line_to(cr, -62, -62);
  strokeLine(cr, pal::kSteel, 9);
  for (int k = 0; k < 4; ++k) {
    double t = (k + frame * 0.25) / 4.0;
    double x = -20 - 40 * t, y = -20 - 40 * t;
    cairo_move_to(cr, x - 5, y + 5);
    cairo_line_to(cr, x + 5, y - 5);
    strokeLine(cr, pal::kSteelDark, 3);
  }
  for (int k = 0; k < 3; ++k) {
    double a = frame * 0.9 + k * 2.1;
    starPath(cr, -66 + 14 * std::cos(a), -66 + 14 * std::sin(a), 7, 3, 4);
    setColor(cr, pal::kSun);
    cairo_fill(cr);
  }
}

void drawCottonStick(cairo_t* cr) {
  rod(cr, 0, 50, 0, -70, 8, pal::kWhite);
  for (int end = -1; end <= 1; end += 2) {
    ellipsePath(cr, 0, end * 65, 18, 22);
    fillRadialOutline(cr, pal::kWhite, rgb255(230, 236, 245), -5, end * 65 + 6, 24, kToolLine);
  }
}

void drawCreamTube(cairo_t* cr) {
  cairo_save(cr);
  cairo_rotate(cr, -0.6);
  cairo_move_to(cr, -28, 48);
  cairo_line_to(cr, 28, 48);
  cairo_line_to(cr, 20, -30);
  cairo_line_to(cr, -20, -30);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kWhite, pal::kSky, 48, -30, kToolLine);
  roundRectPath(cr, -30, 44, 60, 10, 3);
  fillOutline(cr, pal::kSteel, 3);
  roundRectPath(cr, -12, -48, 24, 20, 4);
  fillOutline(cr, pal::kRed, 3);
  cairo_rotate(cr, 0);
  heartPath(cr, 0, 10, 24);
  fillOutline(cr, pal::kPink, 2);
  cairo_restore(cr);
}

}  // namespace gen
