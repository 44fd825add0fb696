// The interface family: backgrounds, title, buttons, bags, arrows, panels and the alert.
#include <cmath>
#include <functional>
#include <string>

#include "art/rig.h"
#include "art/scenery.h"
#include "art/shapes.h"
#include "core/draw.h"
#include "core/text.h"
#include "families.h"

namespace gen {

namespace {

using Draw = std::function<void(cairo_t*)>;

// A round glossy button with an icon drawn by inner (centred at (c, c)).
void roundButton(cairo_t* cr, int size, Rgb colour, const Draw& inner) {
  // The shadow is the same disc pushed down 4, so it ends 2 short of the picture's lower edge: for
  // size 116, r is 52 and the shadow reaches 58 + 4 + 52 = 114. A smaller margin than 6 would soon
  // cut it off.
  double c = size / 2.0, r = size / 2.0 - 6;
  cairo_arc(cr, c, c + 4, r, 0, 2 * M_PI);
  setColor(cr, {0, 0, 0}, 0.22);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  fillRadialOutline(cr, colour.light(0.4), colour, c - r * 0.3, c - r * 0.4, r * 1.3, 5);
  gloss(cr, c - r * 0.25, c - r * 0.5, r * 0.45, r * 0.2, 0.45);
  // The icon comes last so that it lies over the gloss. The context is not moved first, so inner
  // works in picture coordinates and has to know the centre for its own button size.
  inner(cr);
}

// Here c is the middle of the icon's height but not of its width, which runs from c - 26 to c +
// 34. Callers therefore pass 4 less than half the button size: 54 on a 116 button gives 28 to 88,
// centred on 58.
void speaker(cairo_t* cr, double c, bool on) {
  cairo_move_to(cr, c - 26, c - 12);
  cairo_line_to(cr, c - 12, c - 12);
  cairo_line_to(cr, c + 6, c - 28);
  cairo_line_to(cr, c + 6, c + 28);
  cairo_line_to(cr, c - 12, c + 12);
  cairo_line_to(cr, c - 26, c + 12);
  cairo_close_path(cr);
  fillOutline(cr, pal::kWhite, 4);
  if (on) {
    for (int k = 0; k < 2; ++k) {
      // cairo_arc joins itself by a straight line to a current point if there is one, so this
      // relies on the path being empty after the previous stroke. The radii are 16 and 28, each
      // arc opening about 46 degrees either side of straight right.
      cairo_arc(cr, c + 6, c, 16 + k * 12, -0.8, 0.8);
      strokeLine(cr, pal::kWhite, 5);
    }
  } else {
    cairo_move_to(cr, c + 14, c - 12);
    cairo_line_to(cr, c + 34, c + 12);
    cairo_move_to(cr, c + 34, c - 12);
    cairo_line_to(cr, c + 14, c + 12);
    strokeLine(cr, pal::kRed, 7);
  }
}

// Only builds the path; the caller must fill or stroke it. Multiplying the x offsets by dir
// mirrors the arrow about cx, and the head takes 45 percent of len. With cx 58, len 90 and dir -1
// the tip is at 13, the head's base at 53.5 and the tail at 103.
void arrowShape(cairo_t* cr, double cx, double cy, double len, double dir) {
  // An arrow pointing left (dir -1) or right (+1).
  double h = len * 0.42;
  cairo_move_to(cr, cx + dir * len / 2, cy);
  cairo_line_to(cr, cx + dir * len * 0.05, cy - h);
  cairo_line_to(cr, cx + dir * len * 0.05, cy - h * 0.45);
  cairo_line_to(cr, cx - dir * len / 2, cy - h * 0.45);
  cairo_line_to(cr, cx - dir * len / 2, cy + h * 0.45);
  cairo_line_to(cr, cx + dir * len * 0.05, cy + h * 0.45);
  cairo_line_to(cr, cx + dir * len * 0.05, cy + h);
  cairo_close_path(cr);
}

void titleBackground(cairo_t* cr) {
  // Everything here is painted back to front: sky, rays, clouds, far hill, near hill, flowers. A
  // step moved earlier would be covered by the ones after it.
  paintVertical(cr, kScreenW, kScreenH, rgb255(120, 200, 255), rgb255(200, 240, 255));
  drawRays(cr, 384, 640, 18, 0.12);
  drawCloud(cr, 140, 160, 170);
  drawCloud(cr, 620, 260, 140);
  drawCloud(cr, 560, 90, 90);
  // Rolling hills.
  cairo_move_to(cr, 0, 800);
  cairo_curve_to(cr, 200, 700, 420, 760, 768, 690);
  cairo_line_to(cr, 768, 1024);
  cairo_line_to(cr, 0, 1024);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kGrass.light(0.2), pal::kLeaf, 700, 1024, 6);
  cairo_move_to(cr, 0, 900);
  cairo_curve_to(cr, 260, 820, 520, 900, 768, 840);
  cairo_line_to(cr, 768, 1024);
  cairo_line_to(cr, 0, 1024);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kGrass, pal::kLeaf.dark(0.1), 840, 1024, 6);
  // Flowers.
  Rng rng(2);
  for (int k = 0; k < 14; ++k) {
    // The generator starts from a constant, so the flowers do not depend on the order the jobs run
    // in. x is drawn before y, and an extra draw in between would shift the flowers that follow.
    double x = rng.range(20, 750), y = rng.range(880, 1010);
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * M_PI / 5;
      cairo_arc(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7, 0, 2 * M_PI);
      fillOutline(cr, k % 2 ? pal::kPink : pal::kWhite, 2.5);
    }
    // The petals are discs of radius 7 set 9 out, which leaves a small gap in the middle. This
    // disc of radius 6 closes it, so it must follow the petals.
    cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
    fillOutline(cr, pal::kSun, 2.5);
  }
}

void title(cairo_t* cr) {
  // Logo: the game's name over a wavy ribbon, the tooth mascot peeking from the corner.
  cairo_move_to(cr, 70, 215);
  cairo_curve_to(cr, 240, 180, 440, 250, 610, 205);
  cairo_line_to(cr, 610, 290);
  cairo_curve_to(cr, 440, 330, 240, 265, 70, 298);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kCoral.light(0.2), pal::kCoral.dark(0.1), 185, 320, 7);
  // The word is written twice, once to measure and once to draw. Change both together, or the size
  // will be fitted to the wrong text.
  double size = fitTextSize("Grinwell", 120, 510);
  cartoonText(cr, "Grinwell", size, 300, 118, pal::kSun.r, pal::kSun.g, pal::kSun.b, 10);
  toothMascot(cr, 612, 118, 0.8);
  cartoonText(cr, "DENTIST", fitTextSize("DENTIST", 54, 300), 340, 252, 1, 1, 1, 6);
  // Each row is x, y and the star's first radius; the second radius is 0.38 of that, so 16 goes
  // with about 6.
  const double sparkles[][3] = {{40, 40, 16}, {640, 200, 14}, {30, 250, 12}, {250, 20, 10}};
  for (const auto& s : sparkles) {
    starPath(cr, s[0], s[1], s[2], s[2] * 0.38, 4);
    fillOutline(cr, pal::kWhite, 3);
  }
}

void characterBackground(cairo_t* cr) {
  paintVertical(cr, kScreenW, kScreenH, rgb255(255, 214, 240), rgb255(255, 240, 210));
  drawRays(cr, 384, 520, 16, 0.18);
  // Curtains.
  for (int side = 0; side < 2; ++side) {
    // d points from the screen's edge inward, so one set of offsets serves both curtains: the top
    // corner is at 150 on the left and at 768 - 150 = 618 on the right.
    double x = side ? 768 : 0, d = side ? -1 : 1;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + d * 150, 0);
    cairo_curve_to(cr, x + d * 100, 300, x + d * 140, 600, x + d * 60, 1024);
    cairo_line_to(cr, x, 1024);
    cairo_close_path(cr);
    fillGradientOutline(cr, pal::kRed.light(0.2), pal::kRed.dark(0.2), 0, 1024, 6);
  }
  // The turntable the patients stand on.
  ellipsePath(cr, 384, 760, 330, 70);
  fillGradientOutline(cr, pal::kSun.light(0.3), pal::kGold, 690, 830, 6);
  // A smaller ellipse set 15 higher than the one below leaves more of the lower one showing in
  // front, which reads as the thickness of the disc.
  ellipsePath(cr, 384, 745, 300, 52);
  fillOutline(cr, pal::kSun.light(0.5), 4);
}

void clinicChair(cairo_t* cr) {
  // Dentist's chair behind the patient: headrest, back, arm rests and the lamp.
  roundRectPath(cr, 130, 300, 508, 560, 120);
  fillGradientOutline(cr, pal::kTeal.light(0.25), pal::kTeal.dark(0.05), 300, 860, 7);
  roundRectPath(cr, 170, 340, 428, 480, 100);
  setColor(cr, pal::kTeal.light(0.4), 0.6);
  cairo_fill(cr);
  for (int side = 0; side < 2; ++side) {
    // Left edges, not centres: the rests cover 40 to 168 and 600 to 728, mirrored about 384. Each
    // overlaps the chair's back by 38 and is drawn later, so it sits in front.
    double x = side ? 600 : 40;
    roundRectPath(cr, x, 740, 128, 60, 28);
    fillOutline(cr, pal::kTeal.dark(0.1), 6);
  }
  // Lamp on its arm.
  cairo_move_to(cr, 720, 0);
  // The arm ends at (620, 90), inside the shade's ellipse, so the shade drawn next hides its cut
  // end.
  cairo_curve_to(cr, 720, 60, 660, 80, 620, 90);
  strokeLine(cr, pal::kSteelDark, 14);
  ellipsePath(cr, 600, 100, 60, 32);
  fillGradientOutline(cr, pal::kSteel, pal::kSteelDark, 70, 130, 6);
  ellipsePath(cr, 600, 112, 40, 14);
  fillOutline(cr, pal::kSun.light(0.5), 4);
}

void buttonPanel(cairo_t* cr) {
  // The plank is wider than the 768 screen by 20 on both sides, which puts its rounded ends and
  // side outlines outside the picture. bag() draws this same panel, so a change here also shows in
  // the strip under the bag.
  roundRectPath(cr, -20, 6, 808, 74, 16);
  fillGradientOutline(cr, pal::kWood.light(0.2), pal::kWood.dark(0.1), 6, 80, 6);
  // Studs stand at 30, 120 and so on up to 750, at y 43, the middle of the plank (6 + 74 / 2).
  for (int x = 30; x < 768; x += 90) {
    cairo_arc(cr, x, 43, 6, 0, 2 * M_PI);
    setColor(cr, pal::kWood.dark(0.3), 0.6);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0, 18);
  cairo_line_to(cr, 768, 18);
  strokeLine(cr, pal::kWhite, 4, 0.35);
}

// The tool bag: 210 x 136 around its anchor, which the scenes put at screen
// (134, 112), or at (134, 32) in the brushing scene. The bag itself fills the
// rows from 32 below the anchor up (so it is whole there too) and stays below
// 68 above it, under the lowest tool button's disc. The tool buttons rest in
// the bag 10 below its anchor and reach 57 below their centre; where the higher
// bag leaves that part above the wood panel, the strip under the bag repeats the
// panel behind it pixel for pixel, so the resting buttons stay hidden. In the
// brushing scene that strip lies below the screen.
constexpr int kBagW = 210, kBagH = 136;             // 68 each side of the anchor
// This comes to 68 + 32 = 100, so picture rows 100 to 136 are left for the panel strip. A whole
// number keeps the clip edge in bag() on a pixel boundary.
constexpr double kBagBottomRow = kBagH / 2.0 + 32;  // the lowest row the bag itself may use
// The left edge is 134 - 105 = 29 and the top edge, y up, is 112 + 68 = 180. Both follow the bag's
// usual place, so moving the bag in the scenes means changing them too.
constexpr double kBagOnScreenX = 134 - kBagW / 2.0, kBagOnScreenTop = 112 + kBagH / 2.0;
// These must match where the scenes put the panel and the height its picture is made with in
// addUiJobs, or the strip will no longer line up.
constexpr double kPanelCentreY = 81, kPanelH = 86;  // the upper wood panel on the screen

void bag(cairo_t* cr, int state) {
  // state 0 closed, 1 open, 2 open and pressed.
  cairo_save(cr);
  // A cairo clip can only shrink until the state is restored, so the save and restore around this
  // block are what let the bag itself be drawn above row 100.
  cairo_rectangle(cr, 0, kBagBottomRow, kBagW, kBagH);
  cairo_clip(cr);
  // Panel pixel (x, y) is on the screen at (x, centre + h / 2 - y); bag pixel (x, y) at
  // (left + x, top - y), both y up.
  cairo_translate(cr, -kBagOnScreenX, kBagOnScreenTop - (kPanelCentreY + kPanelH / 2));
  // The shift works out as 29 left and 180 - (81 + 43) = 56 down. The whole panel is drawn, but
  // the clip keeps its rows 44 to 80, in bag rows 100 to 136.
  buttonPanel(cr);
  cairo_restore(cr);

  Rgb leather = pal::kRed.mix(pal::kOrange, 0.3);
  // States 1 and 2 share one shape and differ only in this darker leather, so swapping their
  // pictures does not make the bag jump.
  if (state == 2) leather = leather.dark(0.12);
  bool open = state != 0;
  // The outline's outer edge ends exactly on the bag's lowest row.
  const double bottom = kBagBottomRow - 2.5, top = open ? 32 : 20;
  // Handle.
  for (int pass = 0; pass < 2; ++pass) {
    // The path is rebuilt on each pass because stroking uses it up. The first pass is 15 wide in
    // the outline colour, the second 8 wide in leather, leaving a 3.5 rim on both sides. The ends
    // go below top, where the mouth or the front drawn later covers them.
    cairo_move_to(cr, 72, top + 4);
    cairo_curve_to(cr, 72, 6, 138, 6, 138, top + 4);
    strokeLine(cr, pass ? leather.dark(0.2) : pal::kOutline, pass ? 8 : 15);
  }
  if (open) {
    // The open mouth of the bag, dark inside.
    ellipsePath(cr, 105, top, 96, 16);
    fillOutline(cr, leather.dark(0.6), 5);
  }
  // The front is drawn over the mouth. Open, its upper edge sags by 14 * 0.75 = 10.5 in the middle
  // and lets the dark inside show; closed, it bulges up by 4.5.
  cairo_move_to(cr, 8, top);
  if (open) {
    cairo_curve_to(cr, 60, top + 14, 150, top + 14, 202, top);
  } else {
    cairo_curve_to(cr, 60, top - 6, 150, top - 6, 202, top);
  }
  cairo_line_to(cr, 198, bottom - 4);
  cairo_curve_to(cr, 198, bottom, 196, bottom, 192, bottom);
  cairo_line_to(cr, 18, bottom);
  cairo_curve_to(cr, 14, bottom, 12, bottom, 12, bottom - 4);
  cairo_close_path(cr);
  fillGradientOutline(cr, leather.light(0.2), leather.dark(0.15), top, bottom, 5);
  // White cross badge.
  double by = (top + bottom) / 2 + 3;
  roundRectPath(cr, 84, by - 21, 42, 42, 10);
  fillOutline(cr, pal::kWhite, 4);
  // Both bars go into one path and one fill. They run the same way round, so under cairo's default
  // winding rule the square where they cross is filled too; an even-odd rule would leave a hole
  // there.
  cairo_rectangle(cr, 100, by - 14, 10, 28);
  cairo_rectangle(cr, 91, by - 5, 28, 10);
  setColor(cr, pal::kRed);
  cairo_fill(cr);
  if (!open) {
    cairo_move_to(cr, 14, top + 8);
    cairo_curve_to(cr, 60, top + 18, 150, top + 18, 196, top + 8);
    strokeLine(cr, leather.dark(0.3), 4);
  }
}

void settingsIcon(cairo_t* cr, int kind) {
  // kind: 0 home, 1 characters, 2 share, 3 next.
  double c = 52;
  // The icons are placed around 52, the middle of the 104 buttons addUiJobs makes, so a new button
  // size means a new c. A kind outside 0 to 2 gets the arrow.
  switch (kind) {
    case 0:
      cairo_move_to(cr, c - 26, c);
      cairo_line_to(cr, c, c - 24);
      cairo_line_to(cr, c + 26, c);
      cairo_line_to(cr, c + 18, c);
      cairo_line_to(cr, c + 18, c + 24);
      cairo_line_to(cr, c - 18, c + 24);
      cairo_line_to(cr, c - 18, c);
      cairo_close_path(cr);
      fillOutline(cr, pal::kWhite, 4);
      roundRectPath(cr, c - 7, c + 6, 14, 18, 3);
      fillOutline(cr, pal::kWood, 3);
      break;
    case 1:
      for (int k = -1; k <= 1; k += 2) {
        cairo_arc(cr, c + k * 14, c - 8, 11, 0, 2 * M_PI);
        fillOutline(cr, pal::kWhite, 3.5);
        // With y down, the angles from pi to 2 pi pass over the top, giving a dome for the
        // shoulders; closing the path draws its flat base.
        cairo_arc(cr, c + k * 14, c + 24, 17, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillOutline(cr, pal::kWhite, 3.5);
      }
      break;
    case 2:
      for (int k = 0; k < 3; ++k) {
        // Point 0 is the hub on the left, 1 the upper right and 2 the lower right. For k = 0 the
        // line has no length and the hub's disc covers it; the later passes run a line from the
        // hub to their own disc.
        double x = k == 0 ? c - 18 : c + 16, y = k == 0 ? c : (k == 1 ? c - 18 : c + 18);
        cairo_move_to(cr, c - 18, c);
        cairo_line_to(cr, x, y);
        strokeLine(cr, pal::kWhite, 5);
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        fillOutline(cr, pal::kWhite, 3);
      }
      break;
    default:
      arrowShape(cr, c + 2, c, 52, 1);
      fillOutline(cr, pal::kWhite, 4);
      break;
  }
}

void settingsBagOpen(cairo_t* cr) {
  // The open settings pouch hanging in the corner.
  cairo_move_to(cr, 20, 40);
  cairo_line_to(cr, 140, 40);
  cairo_line_to(cr, 130, 180);
  cairo_curve_to(cr, 100, 190, 60, 190, 30, 180);
  cairo_close_path(cr);
  fillGradientOutline(cr, pal::kPurple.light(0.2), pal::kPurple.dark(0.15), 40, 190, 6);
  // The mouth comes after the pouch because it must hide the straight top edge, which runs from 20
  // to 140; the ellipse spans 18 to 142.
  ellipsePath(cr, 80, 40, 62, 20);
  fillOutline(cr, pal::kPurple.dark(0.5), 5);
}

void gearButton(cairo_t* cr) {
  // In the inner lambda c is the cairo context, not a centre as elsewhere. The gear's hole is not
  // cut out but painted in the button's purple, so the two colours have to change together.
  roundButton(cr, 116, pal::kPurple, [](cairo_t* c) {
    starPath(c, 58, 58, 32, 24, 8);
    fillOutline(c, pal::kWhite, 4);
    cairo_arc(c, 58, 58, 11, 0, 2 * M_PI);
    fillOutline(c, pal::kPurple, 4);
  });
}

void pointingHand(cairo_t* cr) {
  // A white glove pointing up with its index finger (finger tip at the top-left).
  cairo_save(cr);
  // The hand is drawn upright around its own origin, then turned. With y down, -0.5 radians leans
  // it to the left, taking the finger tip from (0, -55) to about (29, 12) in the picture.
  cairo_translate(cr, 55, 60);
  cairo_rotate(cr, -0.5);
  roundRectPath(cr, -12, -55, 24, 60, 12);
  fillOutline(cr, pal::kWhite, 5);
  // The palm starts at -5 and the finger reaches down to 5, so drawing the palm second hides the
  // finger's lower end.
  roundRectPath(cr, -32, -5, 64, 56, 22);
  fillOutline(cr, pal::kWhite, 5);
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, -6 + k * 13, 0);
    cairo_line_to(cr, -6 + k * 13, 18);
    strokeLine(cr, pal::kOutline, 3);
  }
  cairo_restore(cr);
}

void alertBody(cairo_t* cr) {
  roundRectPath(cr, 10, 14, 500, 336, 36);
  setColor(cr, {0, 0, 0}, 0.25);
  cairo_fill(cr);
  roundRectPath(cr, 6, 6, 500, 336, 36);
  fillGradientOutline(cr, pal::kCream, pal::kSky.light(0.5), 6, 342, 7);
  roundRectPath(cr, 26, 26, 460, 70, 24);
  setColor(cr, pal::kSky, 0.5);
  cairo_fill(cr);
}

void alertButton(cairo_t* cr, Rgb colour, bool down) {
  // Only the face moves; the dark base stays at 10 to 86. Raised, the face ends at 80 and shows 6
  // of the base; pressed, it ends at 84 and shows 2. The gradient and gloss take dy as well, to
  // travel with the face.
  double dy = down ? 4 : 0;
  roundRectPath(cr, 6, 10, 200, 76, 28);
  setColor(cr, colour.dark(0.4));
  cairo_fill(cr);
  roundRectPath(cr, 6, 4 + dy, 200, 76, 28);
  fillGradientOutline(cr, colour.light(down ? 0.1 : 0.3), colour.dark(0.05), 4 + dy, 80 + dy, 5);
  gloss(cr, 80, 22 + dy, 50, 8, down ? 0.2 : 0.4);
}

void lockMark(cairo_t* cr) {
  // The shackle is stroked twice, 10 wide then 5, to leave a 2.5 outline on both sides. Its ends
  // stop at the top of the body, which is drawn afterwards to cover them.
  cairo_arc(cr, 29, 24, 12, M_PI, 2 * M_PI);
  strokeLine(cr, pal::kOutline, 10);
  cairo_arc(cr, 29, 24, 12, M_PI, 2 * M_PI);
  strokeLine(cr, pal::kSteel, 5);
  roundRectPath(cr, 12, 24, 34, 28, 6);
  fillOutline(cr, pal::kGold, 4);
  cairo_arc(cr, 29, 36, 4, 0, 2 * M_PI);
  setColor(cr, pal::kOutline);
  cairo_fill(cr);
}

}  // namespace

// This only adds jobs to the list. The drawing functions may run later on worker threads, so the
// lambdas take what they need by value and the helpers above keep no shared state.
void addUiJobs(JobList& jobs) {
  addPicture(jobs, "bg_ipad.png", kScreenW, kScreenH, titleBackground);
  addPicture(jobs, "Title_Image.png", 680, 330, title);
  addPicture(jobs, "Play_btn.png", 240, 130, [](cairo_t* cr) {
    roundRectPath(cr, 8, 14, 224, 110, 50);
    setColor(cr, pal::kLeaf.dark(0.3));
    cairo_fill(cr);
    roundRectPath(cr, 8, 6, 224, 110, 50);
    fillGradientOutline(cr, pal::kGrass.light(0.3), pal::kLeaf, 6, 116, 6);
    gloss(cr, 100, 30, 70, 12, 0.4);
    // The triangle is placed by its centroid, (100 + 160 + 100) / 3 = 120, the middle of the
    // button, because centring its box would make it look pushed left. Its tip at 61 is the middle
    // of the face.
    cairo_move_to(cr, 100, 30);
    cairo_line_to(cr, 160, 61);
    cairo_line_to(cr, 100, 92);
    cairo_close_path(cr);
    fillOutline(cr, pal::kWhite, 6);
  });
  addPicture(jobs, "More.png", 110, 110, [](cairo_t* cr) {
    roundButton(cr, 110, pal::kOrange, [](cairo_t* c) {
      for (int k = -1; k <= 1; ++k) {
        cairo_arc(c, 55 + k * 20, 55, 8, 0, 2 * M_PI);
        fillOutline(c, pal::kWhite, 3);
      }
    });
  });
  addPicture(jobs, "Sound_on.png", 116, 116, [](cairo_t* cr) {
    roundButton(cr, 116, pal::kSkyDeep, [](cairo_t* c) { speaker(c, 54, true); });
  });
  addPicture(jobs, "Sound_off.png", 116, 116, [](cairo_t* cr) {
    roundButton(cr, 116, pal::kGrey, [](cairo_t* c) { speaker(c, 54, false); });
  });
  addPicture(jobs, "Character_bg_ipad.png", kScreenW, kScreenH, characterBackground);
  addPicture(jobs, "CHOOSE-CHARACTER.png", 640, 120, [](cairo_t* cr) {
    roundRectPath(cr, 10, 14, 620, 96, 40);
    fillGradientOutline(cr, pal::kPurple.light(0.3), pal::kPurple, 14, 110, 6);
    cartoonText(cr, "CHOOSE CHARACTER", fitTextSize("CHOOSE CHARACTER", 52, 560), 320, 62, pal::kSun.r,
                pal::kSun.g, pal::kSun.b, 6);
  });
  addPicture(jobs, "Character_Back_BTN.png", 116, 116, [](cairo_t* cr) {
    roundButton(cr, 116, pal::kCoral, [](cairo_t* c) {
      arrowShape(c, 56, 58, 56, -1);
      fillOutline(c, pal::kWhite, 4);
    });
  });
  addPicture(jobs, "MARVO_BG_IPAD.png", kScreenW, kTallRoomH, drawTallClinicRoom);
  addPicture(jobs, "Background_Seat.png", kScreenW, kScreenH, clinicChair);
  // The height 86 has to stay equal to kPanelH, which bag() uses to line up its strip.
  addPicture(jobs, "MARVO_Button_Panel.png", kScreenW, 86, buttonPanel);
  addPicture(jobs, "Background1.png", kScreenW, kScreenH, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
  });
  addPicture(jobs, "alert_body.png", 516, 352, alertBody);
  addPicture(jobs, "alert_button1.png", 212, 90, [](cairo_t* cr) { alertButton(cr, pal::kGrass, false); });
  addPicture(jobs, "alert_button1_down.png", 212, 90,
             [](cairo_t* cr) { alertButton(cr, pal::kGrass, true); });
  addPicture(jobs, "alert_button2.png", 212, 90, [](cairo_t* cr) { alertButton(cr, pal::kCoral, false); });
  addPicture(jobs, "alert_button2_down.png", 212, 90,
             [](cairo_t* cr) { alertButton(cr, pal::kCoral, true); });
  addPicture(jobs, "Icon-Small.png", 58, 58, lockMark);
  // The three bag pictures share one size and so one anchor, which the placing of the panel strip
  // depends on.
  addPicture(jobs, "Bag_Closed.png", kBagW, kBagH, [](cairo_t* cr) { bag(cr, 0); });
  addPicture(jobs, "Bag_Opened.png", kBagW, kBagH, [](cairo_t* cr) { bag(cr, 1); });
  addPicture(jobs, "Bag_Opened_upside.png", kBagW, kBagH, [](cairo_t* cr) { bag(cr, 2); });
  addPicture(jobs, "Setting_Bag_open.png", 160, 200, settingsBagOpen);
  addPicture(jobs, "Setting_Bag_close.png", 116, 116, gearButton);
  const struct {
    const char* name;
    Rgb colour;
    int icon;
  } kSettings[] = {{"Setting_Home.png", pal::kOrange, 0},
                   {"Setting__characters.png", pal::kPink, 1},
                   {"Setting__share.png", pal::kSkyDeep, 2},
                   {"Setting_Next.png", pal::kGrass, 3}};
  for (const auto& s : kSettings) {
    std::string name = s.name;
    // Copies made for the capture below: s refers into a local table that is gone once this
    // function returns, so a job must not hold a reference to it.
    Rgb colour = s.colour;
    int icon = s.icon;
    addPicture(jobs, name, 104, 104, [colour, icon](cairo_t* cr) {
      roundButton(cr, 104, colour, [icon](cairo_t* c) { settingsIcon(c, icon); });
    });
  }
  addPicture(jobs, "Setting__Sound_on.png", 104, 104, [](cairo_t* cr) {
    roundButton(cr, 104, pal::kSkyDeep, [](cairo_t* c) { speaker(c, 48, true); });
  });
  addPicture(jobs, "Setting__Sound_oFF.png", 104, 104, [](cairo_t* cr) {
    roundButton(cr, 104, pal::kGrey, [](cairo_t* c) { speaker(c, 48, false); });
  });
  for (int f = 1; f <= 2; ++f) {
    addPicture(jobs, f == 1 ? "Indication_Arrow_1.png" : "Indication_Arrow_2.png", 110, 76, [f](cairo_t* cr) {
      // The second frame is the same arrow 10 further left, with its tip at 3 instead of 13, so
      // alternating the two makes it nudge in the direction it points.
      arrowShape(cr, f == 1 ? 58 : 48, 38, 90, -1);
      fillGradientOutline(cr, pal::kSun, pal::kOrange, 8, 68, 5);
    });
  }
  addPicture(jobs, "indication_hand.png", 110, 130, pointingHand);
}

}  // namespace gen
