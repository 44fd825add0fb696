// The tongue close-up: the tongue itself, its targets, the joystick and the
// dark overlay with the spotlight hole.
#include <cmath>
#include <cstdio>
#include <string>

#include "art/icons.h"
#include "art/rig.h"
#include "art/scenery.h"
#include "art/shapes.h"
#include "core/draw.h"
#include "core/numbered.h"
#include "families.h"

namespace gen {

namespace {

// The overlay is twice the screen so it still covers the screen wherever the
// spotlight's centre goes inside it.
constexpr int kHiderW = 1536, kHiderH = 2048;
// Used by both the dark sheet and the bright rim, so the two stay matched when the radius changes.
constexpr double kHoleRadius = 170;

void tongueBackground(cairo_t* cr) {
  paintVertical(cr, kScreenW, kScreenH, pal::kThroat, pal::kThroat.dark(0.3));
  // The sides start on the bottom edge of the picture at y 1024, so the tongue appears to continue
  // below the screen.
  cairo_move_to(cr, 40, 1024);
  cairo_curve_to(cr, -20, 500, 60, 60, 384, 40);
  cairo_curve_to(cr, 708, 60, 788, 500, 728, 1024);
  cairo_close_path(cr);
  fillRadialOutline(cr, pal::kTongue.light(0.3), pal::kTongue.dark(0.05), 330, 420, 700, 8);
  cairo_move_to(cr, 384, 120);
  cairo_curve_to(cr, 374, 400, 394, 700, 384, 1000);
  strokeLine(cr, pal::kTongue.dark(0.3), 10);
  // The fixed seed puts the bumps in the same places in each run. They come after the centre
  // groove, so some may lie on top of it.
  Rng rng(12);
  for (int k = 0; k < 160; ++k) {
    double x = rng.range(60, 708), y = rng.range(80, 1000);
    double dx = (x - 384) / 340.0;
    if (dx * dx > 1) continue;
    cairo_arc(cr, x, y, rng.range(4, 9), 0, 2 * M_PI);
    setColor(cr, pal::kTongue.light(0.35), 0.8);
    cairo_fill(cr);
  }
}

void pimple(cairo_t* cr, int k) {
  // Radii are 27, 30 and 33 for k 1 to 3. The largest, with 2 units of outline outside it, reaches
  // 35 and still fits the 38 units from the centre to the edge of its 76 x 76 picture.
  double r = 24 + 3 * k;
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  fillRadialOutline(cr, rgb255(255, 120, 120), rgb255(210, 40, 60), -r * 0.3, r * 0.3, r * 1.2, 4);
  cairo_arc(cr, 2, 2, r * 0.38, 0, 2 * M_PI);
  fillOutline(cr, rgb255(255, 245, 200), 2.5);
  gloss(cr, -r * 0.35, r * 0.4, r * 0.2, r * 0.12, 0.7);
}

void bug(cairo_t* cr, int k) {
  static const Rgb kShell[4] = {rgb255(120, 190, 40), rgb255(240, 80, 40), rgb255(200, 50, 40),
                                rgb255(60, 80, 90)};
  // k must be 1 to 4, matching both the table and the loop in addTongueJobs.
  Rgb shell = kShell[k - 1];
  for (int side = -1; side <= 1; side += 2) {
    for (int l = -1; l <= 1; ++l) {
      // Legs and feelers are drawn before the shell and the head, which then cover their inner
      // ends.
      cairo_move_to(cr, side * 14, l * 12);
      cairo_line_to(cr, side * 36, l * 16 - 6);
      strokeLine(cr, pal::kOutline, 5);
    }
    cairo_move_to(cr, side * 6, 26);
    cairo_line_to(cr, side * 16, 40);
    strokeLine(cr, pal::kOutline, 4);
  }
  ellipsePath(cr, 0, -2, 26, 30);
  fillRadialOutline(cr, shell.light(0.35), shell, -8, 8, 34, 4);
  cairo_move_to(cr, 0, 26);
  cairo_line_to(cr, 0, -30);
  strokeLine(cr, pal::kOutline, 3);
  ellipsePath(cr, 0, 26, 15, 11);
  fillOutline(cr, pal::kOutline.light(0.15), 3);
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, side * 6, 28, 4, 0, 2 * M_PI);
    fillOutline(cr, pal::kWhite, 1.5);
    // The side term staggers the two spots: the right one sits at y -12 and the left one at y 0.
    cairo_arc(cr, side * 11, -6 - side * 6, 5, 0, 2 * M_PI);
    setColor(cr, shell.dark(0.45));
    cairo_fill(cr);
  }
}

void wound(cairo_t* cr, int k) {
  // The seed is the only thing that depends on k, so the wounds differ in outline but share
  // colours and scratches.
  blobPath(cr, 0, 0, 28, 60 + static_cast<unsigned>(k), 0.2, 8);
  fillRadialOutline(cr, rgb255(255, 140, 130), rgb255(220, 70, 70), -6, 6, 34, 3);
  for (int s = -1; s <= 1; ++s) {
    // Each scratch climbs 8 units from left to right, and the three are 9 units apart.
    cairo_move_to(cr, -20, s * 9 - 4);
    cairo_line_to(cr, 20, s * 9 + 4);
    strokeLine(cr, pal::kBlood, 4);
  }
}

void joystickBase(cairo_t* cr) {
  // Small enough to fit beside the right edge at its place (690, 870).
  cairo_scale(cr, 0.8, 0.8);
  cairo_arc(cr, 0, 0, 90, 0, 2 * M_PI);
  fillRadialOutline(cr, pal::kSteel.light(0.3), pal::kSteelDark, -20, 20, 110, 6);
  cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
  setColor(cr, pal::kNavy, 0.35);
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {
    // Save and restore make each turn start from the unrotated state; otherwise the angles would
    // add up. The arrows lie between radius 68 and 84, on the ring outside the dark disc of 62.
    cairo_save(cr);
    cairo_rotate(cr, k * M_PI / 2);
    cairo_move_to(cr, 0, 84);
    cairo_line_to(cr, 14, 68);
    cairo_line_to(cr, -14, 68);
    cairo_close_path(cr);
    fillOutline(cr, pal::kWhite, 3);
    cairo_restore(cr);
  }
}

void joystickKnob(cairo_t* cr) {
  // At radius 31 plus half the outline, the knob needs 33.5 of the 36 units from the centre to the
  // picture's edge.
  cairo_arc(cr, 0, 0, 31, 0, 2 * M_PI);
  fillRadialOutline(cr, pal::kCoral.light(0.45), pal::kRed, -10, 10, 38, 5);
  gloss(cr, -10, 11, 10, 6, 0.6);
}

// A soft-edged dark sheet with a round hole in the middle (y down).
void hiderBlack(cairo_t* cr) {
  double cx = kHiderW / 2.0, cy = kHiderH / 2.0;
  cairo_rectangle(cr, 0, 0, kHiderW, kHiderH);
  setColor(cr, pal::kNight, 0.94);
  cairo_fill(cr);
  // From here on, what is drawn erases: the sheet keeps one minus the source's alpha. The gradient
  // removes everything up to radius 148 and nothing from 176 on; halfway, at 162, the sheet's 0.94
  // drops to 0.47.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, kHoleRadius - 22, cx, cy, kHoleRadius + 6);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this one can be released at once.
  cairo_pattern_destroy(p);
  // The circle is 2 units larger than the gradient, so its own edge falls where nothing is erased
  // and leaves no hard line.
  cairo_arc(cr, cx, cy, kHoleRadius + 8, 0, 2 * M_PI);
  cairo_fill(cr);
  // Returns to normal painting so that later drawing on this context does not erase as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The bright rim of the spotlight.
void hiderRound(cairo_t* cr) {
  // Half of the 400 x 400 picture. The glow reaches radius 186, so it fades out before the edge.
  double c = 200;
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, kHoleRadius - 30, c, c, kHoleRadius + 16);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0);
  // The glow is strongest three quarters of the way from radius 140 to 186, at 174.5, just outside
  // the line drawn on the hole's edge.
  cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.93, 0.6, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_arc(cr, c, c, kHoleRadius + 16, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_arc(cr, c, c, kHoleRadius, 0, 2 * M_PI);
  strokeLine(cr, pal::kSun.light(0.4), 5, 0.8);
}

}  // namespace

void addTongueJobs(JobList& jobs) {
  // The background, both spotlight pictures and the blank button use a plain image with y down.
  // The targets and joystick parts go through addDesignPicture, which puts (0, 0) in the middle
  // with y up, as their highlights expect.
  addJob(jobs, "Phase5_Bg.png", [] {
    Image img(kScreenW, kScreenH);
    tongueBackground(img.cr());
    return img.asset("Phase5_Bg.png");
  });
  for (int k = 1; k <= 3; ++k) {
    addDesignPicture(jobs, numbered("Pimple%d.png", k), 76, 76, {0, 0}, [k](cairo_t* cr) { pimple(cr, k); });
    addDesignPicture(jobs, numbered("Dust%d.png", k), 80, 66, {0, 0}, [k](cairo_t* cr) {
      // Seeds 41 to 43 give the three specks different outlines at the same size and colour.
      drawDirt(cr, 0, 0, 24, static_cast<unsigned>(40 + k), rgb255(150, 140, 130));
    });
  }
  for (int k = 1; k <= 4; ++k) {
    addDesignPicture(jobs, numbered("Bug%d_Drill.png", k), 90, 96, {0, 0}, [k](cairo_t* cr) { bug(cr, k); });
  }
  for (int k = 1; k <= 2; ++k) {
    addDesignPicture(jobs, numbered("Laser_Injury%d.png", k), 80, 70, {0, 0},
                     [k](cairo_t* cr) { wound(cr, k); });
  }
  addDesignPicture(jobs, "Joystick_Direction.png", 152, 152, {0, 0}, joystickBase);
  addDesignPicture(jobs, "Joystick_Move.png", 72, 72, {0, 0}, joystickKnob);
  addJob(jobs, "Hider_Black.png", [] {
    Image img(kHiderW, kHiderH);
    hiderBlack(img.cr());
    return img.asset("Hider_Black.png");
  });
  addJob(jobs, "Hider_Round.png", [] {
    Image img(400, 400);
    hiderRound(img.cr());
    return img.asset("Hider_Round.png");
  });
  addJob(jobs, "blank_button.png", [] {
    Image img(124, 124);
    cairo_t* cr = img.cr();
    cairo_arc(cr, 62, 62, 57, 0, 2 * M_PI);
    fillOutline(cr, pal::kWhite.dark(0.1), 5);
    cairo_arc(cr, 62, 62, 48, 0, 2 * M_PI);
    strokeLine(cr, pal::kGrey, 3, 0.6);
    return img.asset("blank_button.png");
  });
}

}  // namespace gen
