// The mouth family: the stack laid into the patient's head, germs and foam.
#include <cmath>
#include <cstdio>
#include <string>

#include "art/rig.h"
#include "art/shapes.h"
#include "core/draw.h"
#include "core/numbered.h"
#include "families.h"

namespace gen {

namespace {

// Offsets and inner sizes are fractions of rx and ry, so the pale head at the lower right and the
// gloss at the upper left keep their places at other sizes.
void swelling(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipsePath(cr, cx, cy, rx, ry);
  fillRadialOutline(cr, rgb255(255, 170, 170), rgb255(220, 70, 90), cx - rx * 0.3, cy + ry * 0.3, rx * 1.2,
                    4);
  ellipsePath(cr, cx + rx * 0.1, cy - ry * 0.1, rx * 0.3, ry * 0.28);
  setColor(cr, rgb255(255, 230, 140), 0.85);
  cairo_fill(cr);
  gloss(cr, cx - rx * 0.4, cy + ry * 0.4, rx * 0.22, ry * 0.15, 0.7);
}

void tongueDirt(cairo_t* cr) {
  // The fixed seed keeps the pattern the same from run to run. The numbers are drawn in sequence,
  // so an added call changes the spots after it.
  Rng rng(77);
  cairo_save(cr);
  // Keeps the dirt on the tongue: a blob centred at x 474 with radius 28 would reach 502, while
  // this ellipse ends at 494.
  ellipsePath(cr, 382, 350, 112, 60);
  cairo_clip(cr);
  for (int k = 0; k < 9; ++k) {
    double x = rng.range(290, 474), y = rng.range(305, 395);
    blobPath(cr, x, y, rng.range(16, 28), 200 + k, 0.3, 7);
    setColor(cr, rgb255(236, 226, 170), 0.9);
    cairo_fill(cr);
  }
  for (int k = 0; k < 14; ++k) {
    cairo_arc(cr, rng.range(285, 480), rng.range(300, 400), rng.range(3, 6), 0, 2 * M_PI);
    setColor(cr, rgb255(140, 120, 60));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void water(cairo_t* cr) {
  // Water filling the mouth from the bottom, with a wavy surface.
  cairo_save(cr);
  mouthPath(cr);
  cairo_clip(cr);
  double surface = 470;
  cairo_move_to(cr, 190, surface);
  // Eight waves, each 50 units wide, run from x 190 to 590. Each one starts and ends at the
  // surface height with the same slope, 10 up for 12 across, so they join without a kink.
  for (int k = 0; k < 8; ++k) {
    double x0 = 190 + k * 50;
    cairo_curve_to(cr, x0 + 12, surface + 10, x0 + 38, surface - 10, x0 + 50, surface);
  }
  // Closes the water body along y 260; its straight sides are trimmed by the mouth clip.
  cairo_line_to(cr, 590, 260);
  cairo_line_to(cr, 190, 260);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, surface, 0, 260);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.65, 0.88, 1.0, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.55, 0.95, 0.75);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern once it is the source, so this drops only
  // the local one and the fill still works.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  // The wave is traced again as an open line, so the highlight follows the surface and not the
  // sides or bottom. Its numbers have to match those of the fill.
  cairo_move_to(cr, 190, surface);
  for (int k = 0; k < 8; ++k) {
    double x0 = 190 + k * 50;
    cairo_curve_to(cr, x0 + 12, surface + 10, x0 + 38, surface - 10, x0 + 50, surface);
  }
  strokeLine(cr, pal::kWhite, 5, 0.85);
  Rng rng(5);
  for (int k = 0; k < 10; ++k) {
    // The ranges keep the bubbles under water: the highest centre, 440, plus the largest radius,
    // 9, gives 449, below the wave troughs at about 467.
    double x = rng.range(230, 540), y = rng.range(290, 440), r = rng.range(4, 9);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, pal::kWhite, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void germBlast(cairo_t* cr, int frame) {
  // A light splat that grows and breaks up; the game tints it with the germ's
  // colour, so it is see-through and the mouth shows pink through the tint.
  double t = (frame - 1) / 4.0;
  // Over frames 1 to 5, t runs from 0 to 1, so the radius grows from 22 to 42 while alpha falls
  // from 0.45 to 0.18.
  double r = 22 + 20 * t;
  double alpha = 0.45 * (1.0 - 0.6 * t);
  // The last frame leaves out the central blob, so only the drops and the star remain.
  if (frame < 5) {
    blobPath(cr, 0, 0, r, 300 + static_cast<unsigned>(frame), 0.35, 9);
    setColor(cr, pal::kWhite, alpha);
    cairo_fill(cr);
  }
  Rng rng(17);
  int drops = 6 + frame;
  for (int k = 0; k < drops; ++k) {
    // Spreads the drops evenly round the circle, then nudges each by up to 0.2 radians. Even the
    // 11 drops of frame 5 are 0.57 apart, so neighbours cannot change places.
    double a = 2 * M_PI * k / drops + rng.range(-0.2, 0.2);
    double d = r * (1.0 + 0.5 * t) + rng.range(0, 8);
    cairo_arc(cr, d * std::cos(a), d * std::sin(a), rng.range(4, 8) * (1.1 - 0.5 * t), 0, 2 * M_PI);
    setColor(cr, pal::kWhite, alpha);
    cairo_fill(cr);
  }
  starPath(cr, 0, 0, 12 + 10 * t, 5, 4, 0.3 * frame);
  // The added 0.2 keeps the star stronger than the splat as both fade: 0.47 against 0.45 in frame
  // 1, 0.31 against 0.18 in frame 5.
  setColor(cr, pal::kWhite, 0.6 * alpha + 0.2);
  cairo_fill(cr);
}

}  // namespace

// The layers of the mouth are drawn at their design coordinates and registered with a point there.
// Dirt, germs, blasts, foam, the pulled tooth and its blood are drawn around the origin instead,
// tied to no spot in the mouth.
void addMouthJobs(JobList& jobs) {
  addAnchoredPicture(jobs, "Character_Skin_Area.png", 400, 300, {384, 399}, 0.5, 0.5,
                     [](cairo_t* cr) { drawGums(cr); });
  addAnchoredPicture(jobs, "Character_Mouth_Inside.png", 400, 300, {384, 399}, 0.5, 0.5,
                     [](cairo_t* cr) { drawMouthInside(cr); });
  addAnchoredPicture(jobs, "Character_Tongue.png", 260, 170, {382, 350}, 0.5, 0.5,
                     [](cairo_t* cr) { drawTongue(cr); });
  addAnchoredPicture(jobs, "Character_Tongue_Dirt.png", 260, 170, {382, 350}, 0.5, 0.5,
                     [](cairo_t* cr) { tongueDirt(cr); });
  addAnchoredPicture(jobs, "Character_Water.png", 380, 240, {382, 291}, 0.5, 0.1,
                     [](cairo_t* cr) { water(cr); });
  // The point lies a tenth of the width in from the left, so the picture spans x 253 to 363, which
  // holds the ellipse drawn around 306 with half width 44.
  addAnchoredPicture(jobs, "Character_Swelling_1.png", 110, 90, {264, 442}, 0.1, 0.6,
                     [](cairo_t* cr) { swelling(cr, 306, 434, 44, 34); });
  // Not a swelling: the uvula, which the game rocks about a point near its top.
  addAnchoredPicture(jobs, "Character_Swelling_2.png", 70, 110, {385, 481}, 0.5, 0.9,
                     [](cairo_t* cr) { drawUvula(cr); });
  // Here the point is at 0.8 of the width, so the picture spans x 438 to 548 around the drawing's
  // centre at 492.
  addAnchoredPicture(jobs, "Character_Swelling_3.png", 110, 90, {526, 444}, 0.8, 0.6,
                     [](cairo_t* cr) { swelling(cr, 492, 435, 44, 34); });
  for (int k = 1; k <= 6; ++k) {
    Rgb colour = (k % 2) ? rgb255(196, 170, 70) : rgb255(150, 170, 80);
    // k and colour are captured by value, so the drawing can run after this pass of the loop has
    // ended.
    addDesignPicture(jobs, numbered("Character_Dirt_%d.png", k), 60, 50, {0, 0}, [k, colour](cairo_t* cr) {
      drawDirt(cr, 0, 0, 20, static_cast<unsigned>(k * 13), colour);
    });
  }
  addAnchoredPicture(jobs, "Character_4_Skin-Area.png", 440, 340, {384, 401}, 0.5, 0.5,
                     [](cairo_t* cr) { drawLips(cr); });
  addAnchoredPicture(jobs, "Character_1_Dent_upside.png", 400, 300, {384, 401}, 0.5, 0.5,
                     [](cairo_t* cr) { drawUpperTeeth(cr); });
  addDesignPicture(jobs, "Character_1_Dent_to_Remove.png", 54, 66, {0, 0},
                   [](cairo_t* cr) { drawTooth(cr, 0, -29, 42, 56, 1, true); });
  addDesignPicture(jobs, "Character_Blood_effect_after_Dent_Remove.png", 130, 100, {0, 0}, [](cairo_t* cr) {
    drawBlood(cr, 0, 0, 34, 9);
    // Adds a short drip below the stain, left of its middle.
    cairo_move_to(cr, -10, -30);
    cairo_curve_to(cr, -12, -38, -6, -44, -4, -40);
    strokeLine(cr, pal::kBlood, 7);
  });
  // One loop serves both sets because each has five pictures. For the blasts k is the frame
  // number, and germBlast() relies on 5 being the last; a different number of germs needs a loop
  // of its own.
  for (int k = 1; k <= 5; ++k) {
    addDesignPicture(jobs, numbered("Main_Germs_%d.png", k), 88, 88, {0, 0},
                     [k](cairo_t* cr) { drawGerm(cr, 0, 0, 32, k); });
    addDesignPicture(jobs, numbered("playarea_gems_blast_%d.png", k), 110, 110, {0, 0},
                     [k](cairo_t* cr) { germBlast(cr, k); });
  }
  addDesignPicture(jobs, "brushbubble3_ipad.png", 76, 76, {0, 0},
                   [](cairo_t* cr) { drawFoam(cr, 0, 0, 34, 3); });
}

}  // namespace gen
