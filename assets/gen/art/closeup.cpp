// The mouth close-up of the socket-care scene: lips, gums, teeth, the tooth to
// pull, blood, gel and the cloth over the face. Design units, y up.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/rig.h"
#include "art/scenery.h"
#include "art/shapes.h"
#include "core/draw.h"
#include "families.h"

namespace gen {

namespace {

// Centre of the mouth opening, with the half axes of its ellipse below: the opening spans x 94 to
// 674 and y 260 to 680.
constexpr Pt kMouth{384, 470};
constexpr double kInnerRx = 290, kInnerRy = 210;

// Lower edge of the opening at x, solved from the ellipse equation. At x = 384, d is 0 and the
// result is 260. Outside the opening the max keeps the root real, and the result is the centre
// height, 470.
double innerBottom(double x) {
  double d = (x - kMouth.x) / kInnerRx;
  return kMouth.y - kInnerRy * std::sqrt(std::max(0.0, 1 - d * d));
}
// The lower edge mirrored about the centre: 2 · 470 − 260 = 680 at x = 384.
double innerTop(double x) {
  return 2 * kMouth.y - innerBottom(x);
}

// Painted from back to front: skin, lip, throat, gum ridge. Each of the first three ellipses is
// smaller than the one before, which leaves a skin ring 34 units wide and a lip ring 32 units
// wide.
void mouthArea(cairo_t* cr) {
  Rgb skin = rgb255(255, 214, 178);
  ellipsePath(cr, kMouth.x, kMouth.y, 356, 276);
  fillOutline(cr, skin, 0);
  ellipsePath(cr, kMouth.x, kMouth.y, 322, 242);
  fillRadialOutline(cr, pal::kLip.light(0.2), pal::kLip, kMouth.x, kMouth.y + 120, 360, 6);
  ellipsePath(cr, kMouth.x, kMouth.y, kInnerRx, kInnerRy);
  fillRadialOutline(cr, pal::kThroat.dark(0.5), pal::kThroat, kMouth.x, kMouth.y + 20, 300, 5);
  // Lower gum ridge.
  cairo_save(cr);
  ellipsePath(cr, kMouth.x, kMouth.y, kInnerRx, kInnerRy);
  cairo_clip(cr);
  // Centred at y 280 with a half height of 70, the ridge reaches down to y 210, below the
  // opening's edge at 260; the clip cuts off what would cover the lip.
  ellipsePath(cr, kMouth.x, kMouth.y - kInnerRy + 20, kInnerRx - 20, 70);
  fillRadialOutline(cr, pal::kGum.light(0.2), pal::kGum.dark(0.1), kMouth.x, kMouth.y - kInnerRy + 40, 300,
                    0);
  cairo_restore(cr);
}

void lowerTeeth(cairo_t* cr) {
  cairo_save(cr);
  ellipsePath(cr, kMouth.x, kMouth.y, kInnerRx, kInnerRy);
  cairo_clip(cr);
  // The wide step from 215 to 325 leaves a gap for the tooth to pull, a picture of its own drawn
  // at x 270.
  const double xs[] = {170, 215, 325, 380, 435, 490, 545, 595};
  for (double x : xs) {
    // Follows the curve of the gum but never sits lower than y 300. At x = 170 the edge is about
    // 328, giving 346; at x = 380 it is about 260, so 278 is raised to 300.
    double base = std::max(innerBottom(x) + 18, 300.0);
    drawTooth(cr, x, base, 50, 62, 1);
  }
  cairo_restore(cr);
}

void upperTeeth(cairo_t* cr) {
  cairo_save(cr);
  ellipsePath(cr, kMouth.x, kMouth.y, kInnerRx, kInnerRy);
  cairo_clip(cr);
  ellipsePath(cr, kMouth.x, kMouth.y + kInnerRy - 18, kInnerRx - 10, 60);
  fillRadialOutline(cr, pal::kGum.light(0.2), pal::kGum.dark(0.1), kMouth.x, kMouth.y + kInnerRy - 30, 300,
                    0);
  // Nine teeth 55 units apart, from x 164 to 604; the middle three, k from −1 to 1, get the larger
  // size.
  for (int k = -4; k <= 4; ++k) {
    double x = kMouth.x + k * 55;
    // Hangs 22 units below the upper edge, capped at 650: in the middle the edge is 680, so 658
    // becomes 650.
    double base = std::min(innerTop(x) - 22, 650.0);
    drawTooth(cr, x, base, 52, std::abs(k) <= 1 ? 74 : 62, -1);
  }
  cairo_restore(cr);
  // Upper lip over the teeth roots.
  ellipsePath(cr, kMouth.x, kMouth.y, 322, 242);
  // Under the even-odd rule the two ellipses leave only the ring between them as the clip. The
  // winding rule is set again afterwards because the fill rule would otherwise carry over to the
  // next fill.
  ellipsePath(cr, kMouth.x, kMouth.y, kInnerRx, kInnerRy);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Limits the paint to the part of the ring above y 530, so the lower lip is not touched.
  cairo_rectangle(cr, 0, kMouth.y + 60, 768, 400);
  fillRadialOutline(cr, pal::kLip.light(0.25), pal::kLip, kMouth.x, kMouth.y + 200, 340, 0);
}

void tongue(cairo_t* cr) {
  double cx = 550, cy = 345;
  // The tongue lies inside the mouth: keep it off the lips.
  ellipsePath(cr, kMouth.x, kMouth.y, kInnerRx, kInnerRy);
  // Without it the right end of the tongue, at x 685, would run over the lip; at that height the
  // opening ends near x 627. No save surrounds the clip, so it also holds for later drawing in the
  // same context.
  cairo_clip(cr);
  cairo_move_to(cr, cx - 130, cy - 30);
  cairo_curve_to(cr, cx - 120, cy + 70, cx + 100, cy + 85, cx + 135, cy + 10);
  cairo_curve_to(cr, cx + 140, cy - 60, cx - 110, cy - 95, cx - 130, cy - 30);
  cairo_close_path(cr);
  fillRadialOutline(cr, pal::kTongue.light(0.3), pal::kTongue.dark(0.08), cx - 20, cy + 30, 160, 5);
  gloss(cr, cx - 50, cy + 30, 30, 12, 0.35);
}

void cloth(cairo_t* cr) {
  // A green surgical drape with a hole for the mouth; y up over the whole screen.
  cairo_rectangle(cr, 0, 0, 768, 1024);
  // The ellipse lies within the rectangle, so the even-odd rule leaves it unpainted as the hole.
  // It is 6 units smaller each way than the skin ellipse in mouthArea(), 350 against 356, so the
  // drape overlaps the skin's edge.
  ellipsePath(cr, kMouth.x, kMouth.y, 350, 270);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillGradientOutline(cr, pal::kMint.light(0.1), pal::kTeal, 1024, 0, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  ellipsePath(cr, kMouth.x, kMouth.y, 350, 270);
  strokeLine(cr, pal::kTeal.dark(0.3), 8);
  for (int k = 0; k < 8; ++k) {
    double y = 60 + k * 130;
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 200, y + 20, 560, y - 20, 768, y);
    strokeLine(cr, pal::kWhite, 3, 0.18);
  }
}

}  // namespace

// The tooth to pull, its blood and the gel are all drawn around x 268 to 270, in the gap left by
// lowerTeeth(); moving one means moving the others and the gap.
void addCloseupJobs(JobList& jobs) {
  addJob(jobs, "Phase2_Bg_ipad.png", [] {
    Image img(kScreenW, kScreenH);
    drawClinicRoom(img.cr());
    return img.asset("Phase2_Bg_ipad.png");
  });
  addAnchoredPicture(jobs, "MouthArea.png", 720, 560, {383, 480}, 0.5, 0.5, mouthArea);
  addAnchoredPicture(jobs, "tongue_to_scale.png", 300, 190, {550, 345}, 0.5, 0.5, tongue);
  addAnchoredPicture(jobs, "downside_dent.png", 700, 420, {383, 505}, 0.5, 0.5, lowerTeeth);
  addAnchoredPicture(jobs, "dent__.png", 80, 100, {270, 355}, 0.5, 0.5,
                     [](cairo_t* cr) { drawTooth(cr, 270, 310, 56, 80, 1, true); });
  addAnchoredPicture(jobs, "Down_blood_effect2.png", 120, 70, {270, 338}, 0.5, 0.5,
                     [](cairo_t* cr) { drawBlood(cr, 270, 338, 26, 21); });
  addAnchoredPicture(jobs, "Gel_Effect.png", 760, 300, {599, 146}, 0.5, 0.0, [](cairo_t* cr) {
    blobPath(cr, 270, 352, 40, 33, 0.15, 9);
    fillRadialOutline(cr, rgb255(200, 255, 230), rgb255(90, 210, 170), 255, 365, 50, 4);
    gloss(cr, 255, 365, 12, 7, 0.8);
  });
  addAnchoredPicture(jobs, "UpsideDent&Skin.png", 740, 520, {385, 500}, 0.5, 0.5, upperTeeth);
  addAnchoredPicture(jobs, "Cloth_on_Face_ipad.png", 768, 1024, {384, 512}, 0.5, 0.5, cloth);
  addAnchoredPicture(jobs, "blood_effect1.png", 90, 60, {268, 353}, 0.5, 0.5,
                     [](cairo_t* cr) { drawBlood(cr, 268, 340, 16, 51); });
  addAnchoredPicture(jobs, "blood_effect2.png", 110, 76, {268, 353}, 0.5, 0.5,
                     [](cairo_t* cr) { drawBlood(cr, 268, 345, 26, 52); });
}

}  // namespace gen
