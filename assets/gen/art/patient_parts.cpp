// The patient's head and body parts, in design units (y up).
#include <cmath>

#include "art/rig.h"
#include "core/draw.h"

namespace gen {

namespace {

// Outline width, in design units, for the big shapes; small details such as buttons, badges and
// the nose pass their own narrower widths.
constexpr double kPatientLine = 5.0;

// Slightly darker than the face so a lid stands out from the skin around it. drawLid lightens and
// darkens this base again for its gradients.
Rgb lidSkin(const PatientLook& look) {
  return look.skin.dark(0.06);
}

// Clips to everything outside the face ellipse (ears and hair sit behind the face edge).
void clipOutsideFace(cairo_t* cr, const HeadShape& h) {
  // The 5000-unit square and the ellipse form one path, and the even-odd rule drops the area they
  // share, which leaves everything outside the face. The ellipse is one unit smaller than the face
  // on both radii, so a clipped part overlaps the face edge instead of leaving a hairline gap.
  cairo_rectangle(cr, -2000, -2000, 5000, 5000);
  ellipsePath(cr, h.cx, h.cy, h.rx - 1, h.ry - 1);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // cairo_clip can only narrow the clip in force, so the caller has to bracket this helper with
  // cairo_save and cairo_restore, as drawEar does. The fill rule is set back because the ear's own
  // fills run before that restore.
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Common eye outline: grow is 0 for the white, 2 for the lid's outline and 8 for the fill of a
// shut lid. The clip radii 62 and 68 in drawLid are these radii plus 6, so change them together.
void eyeEllipse(cairo_t* cr, Pt c, double grow) {
  ellipsePath(cr, c.x, c.y, 56 + grow, 62 + grow);
}

}  // namespace

// Paints back to front: arms, torso, collar, badge, then the gum. Everything but the gum hangs off
// the body point; the gum uses fixed coordinates because it has to line up with the mouth.
void drawBody(cairo_t* cr, int p) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  double cx = l.body.x, top = l.body.y + 80, bottom = l.body.y - 300;
  // Arms.
  for (int side = -1; side <= 1; side += 2) {
    // side is -1 or +1 and mirrors the x offsets, so one path serves both arms. The arms come
    // before the torso, whose edge near 250 covers their inner edges at 200 to 230.
    cairo_move_to(cr, cx + side * 230, top - 20);
    cairo_curve_to(cr, cx + side * 310, top - 60, cx + side * 330, bottom + 120, cx + side * 320, bottom);
    cairo_line_to(cr, cx + side * 220, bottom);
    cairo_curve_to(cr, cx + side * 225, bottom + 120, cx + side * 215, top - 100, cx + side * 200, top - 60);
    cairo_close_path(cr);
    fillOutline(cr, look.shirt.dark(0.12), kPatientLine);
  }
  // Torso with rounded shoulders.
  cairo_move_to(cr, cx - 250, bottom);
  cairo_curve_to(cr, cx - 255, top - 120, cx - 250, top, cx - 150, top + 10);
  cairo_line_to(cr, cx + 150, top + 10);
  cairo_curve_to(cr, cx + 250, top, cx + 255, top - 120, cx + 250, bottom);
  cairo_close_path(cr);
  fillGradientOutline(cr, look.shirt.light(0.2), look.shirt.dark(0.1), top, bottom, kPatientLine);
  // Collar.
  cairo_move_to(cr, cx - 120, top + 6);
  cairo_curve_to(cr, cx - 80, top - 70, cx + 80, top - 70, cx + 120, top + 6);
  cairo_curve_to(cr, cx + 70, top - 30, cx - 70, top - 30, cx - 120, top + 6);
  cairo_close_path(cr);
  fillOutline(cr, look.trim, 4);
  // A badge on the chest, different for each patient.
  double bx = cx + 130, by = top - 150;
  switch (look.style) {
    case HairStyle::kBoyCap:
      starPath(cr, bx, by, 34, 15, 5);
      fillOutline(cr, pal::kSun, 4);
      break;
    case HairStyle::kPigtails:
      // The flip applies only while the heart's path is built. A cairo path is not part of the
      // saved state, so it survives the restore and is then filled and outlined under the normal
      // transform.
      cairo_save(cr);
      cairo_translate(cr, bx, by);
      cairo_scale(cr, 1, -1);
      heartPath(cr, 0, 0, 60);
      cairo_restore(cr);
      fillOutline(cr, pal::kWhite, 4);
      break;
    case HairStyle::kGrandpa:
      for (int side = -1; side <= 1; side += 2) {
        // Each brace is stroked twice along the same line: 26 wide in the outline colour, then 16
        // wide in the accent, which leaves a 5-unit rim on both sides. Reversing the two would
        // bury the colour.
        cairo_move_to(cr, cx + side * 120, top);
        cairo_line_to(cr, cx + side * 110, bottom);
        strokeLine(cr, pal::kOutline, 26);
        cairo_move_to(cr, cx + side * 120, top);
        cairo_line_to(cr, cx + side * 110, bottom);
        strokeLine(cr, look.accent, 16);
      }
      for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, cx, top - 90 - k * 70, 9, 0, 2 * M_PI);
        fillOutline(cr, look.trim, 3);
      }
      break;
    case HairStyle::kCurlyBow:
      for (int k = 0; k < 5; ++k) {
        // Five petals, 72 degrees apart on a circle of radius 20; the orange centre is drawn last
        // to cover the place where they meet.
        double a = k * 2 * M_PI / 5;
        ellipsePath(cr, bx + 20 * std::cos(a), by + 20 * std::sin(a), 15, 15);
        fillOutline(cr, look.trim, 3);
      }
      cairo_arc(cr, bx, by, 11, 0, 2 * M_PI);
      fillOutline(cr, pal::kOrange, 3);
      break;
  }
  // The exposed gum under the lower lip: hidden by the chin until the skin wrapper opens it.
  cairo_save(cr);
  // The clip keeps the gum inside the jaw, so none of it shows beyond the chin. The ellipse
  // matches the last stretch of openingPath: at frame 7 the hole is centred on (266, 264) with
  // radii 60 and 44, and this gum of 72 by 48 fills it with a little to spare. Moving one means
  // moving the other.
  jawPath(cr, p);
  cairo_clip(cr);
  ellipsePath(cr, 266, 264, 72, 48);
  fillRadialOutline(cr, pal::kGum.light(0.15), pal::kGum.dark(0.15), 266, 270, 80, 0);
  cairo_restore(cr);
}

// Draws complete ellipses and curls and relies on drawFace, which comes later, to cover their
// middle, so only a rim of hair remains. Three of the styles also clip away the lower part; the
// save and restore around the switch stop that clip from reaching the next part.
void drawHair(cairo_t* cr, int p) {
  const PatientLook& look = patientLook(p);
  HeadShape h = headShape(p);
  Rgb hair = look.hair;
  cairo_save(cr);
  switch (look.style) {
    case HairStyle::kBoyCap: {
      // Short hair: a rim above the ears with a few tufts at the back.
      cairo_rectangle(cr, h.cx - 400, h.cy - 30, 800, 600);
      cairo_clip(cr);
      // The ellipse is 22 taller than the face and sits 18 higher, so the rim is 40 thick at the
      // crown but only about 20 at the sides.
      ellipsePath(cr, h.cx, h.cy + 18, h.rx + 20, h.ry + 22);
      fillOutline(cr, hair, kPatientLine);
      for (int k = -2; k <= 2; ++k) {
        double x = h.cx + k * 70;
        cairo_move_to(cr, x - 30, h.cy + h.ry + 10);
        // The tufts shrink away from the middle: 55 above the head for k = 0, 47 for k = 1 or -1,
        // and 39 at the two ends.
        cairo_line_to(cr, x + 5, h.cy + h.ry + 55 - std::abs(k) * 8);
        cairo_line_to(cr, x + 30, h.cy + h.ry + 8);
        cairo_close_path(cr);
        fillOutline(cr, hair, kPatientLine);
      }
      break;
    }
    case HairStyle::kPigtails: {
      // A bob that frames the face down to the cheeks.
      cairo_rectangle(cr, h.cx - 400, h.cy - 190, 800, 800);
      cairo_clip(cr);
      ellipsePath(cr, h.cx, h.cy + 6, h.rx + 30, h.ry + 30);
      fillRadialOutline(cr, hair.light(0.25), hair, h.cx - 80, h.cy + 150, 300, kPatientLine);
      break;
    }
    case HairStyle::kGrandpa: {
      // White tufts over the ears and a wisp on top.
      for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
          // From the top down the tufts sit at 60, 15 and -30 from the head's centre, each 8 units
          // further in than the last, so they follow the curve of the head.
          ellipsePath(cr, h.cx + side * (h.rx + 2 - k * 8), h.cy + 60 - k * 45, 44, 40);
          fillOutline(cr, hair, kPatientLine);
        }
      }
      cairo_move_to(cr, h.cx + 10, h.cy + h.ry - 10);
      cairo_curve_to(cr, h.cx - 30, h.cy + h.ry + 60, h.cx + 60, h.cy + h.ry + 70, h.cx + 40,
                     h.cy + h.ry + 25);
      // The wisp is an open line, so its outline is a 16-wide dark stroke under an 8-wide hair
      // stroke on the same curve, giving a 4-unit edge.
      strokeLine(cr, pal::kOutline, 16);
      cairo_move_to(cr, h.cx + 10, h.cy + h.ry - 10);
      cairo_curve_to(cr, h.cx - 30, h.cy + h.ry + 60, h.cx + 60, h.cy + h.ry + 70, h.cx + 40,
                     h.cy + h.ry + 25);
      strokeLine(cr, hair, 8);
      break;
    }
    case HairStyle::kCurlyBow: {
      // A big curly puff: a ring of curls around the top and sides.
      cairo_rectangle(cr, h.cx - 420, h.cy - 230, 840, 800);
      cairo_clip(cr);
      // A darker backing without an outline, so that gaps between the curls show hair and not the
      // background.
      ellipsePath(cr, h.cx, h.cy + 10, h.rx + 40, h.ry + 40);
      fillOutline(cr, hair.dark(0.08), 0);
      for (int k = 0; k < 16; ++k) {
        double a = -0.35 * M_PI + k * (1.7 * M_PI) / 15.0;
        double x = h.cx + (h.rx + 28) * std::cos(a + M_PI / 2 + M_PI);
        double y = h.cy + 10 + (h.ry + 28) * std::sin(a + M_PI / 2 + M_PI);
        cairo_arc(cr, x, y, 52, 0, 2 * M_PI);
        fillRadialOutline(cr, hair.light(0.3), hair, x - 15, y + 15, 55, kPatientLine);
      }
      break;
    }
  }
  cairo_restore(cr);
}

// The two skin tones, the gradient centre and its radius of 1.3 rx are repeated in drawTopSkin.
// Change them in both places or the jaw will show as a patch on the face.
void drawFace(cairo_t* cr, int p) {
  const PatientLook& look = patientLook(p);
  HeadShape h = headShape(p);
  ellipsePath(cr, h.cx, h.cy, h.rx, h.ry);
  fillRadialOutline(cr, look.skin.light(0.25), look.skin.dark(0.04), h.cx - 70, h.cy + 90, h.rx * 1.3,
                    kPatientLine);
  gloss(cr, h.cx - 95, h.cy + 150, 45, 22, 0.25);
}

// left means the side with the smaller x in the picture, here and in the eye and brow functions.
void drawEar(cairo_t* cr, int p, bool left) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  Pt e = left ? l.earL : l.earR;
  cairo_save(cr);
  // The ears are painted after the face, so this clip is what makes them appear to be behind it.
  // It also cuts the separate ear sprites to the same edge.
  clipOutsideFace(cr, headShape(p));
  ellipsePath(cr, e.x, e.y, 46, 62);
  fillOutline(cr, look.skin, kPatientLine);
  // Mirrors the inner fold so that it bulges away from the head on both sides.
  double s = left ? 1 : -1;
  cairo_move_to(cr, e.x + s * 14, e.y + 34);
  cairo_curve_to(cr, e.x - s * 30, e.y + 30, e.x - s * 30, e.y - 30, e.x + s * 10, e.y - 34);
  strokeLine(cr, look.skin.dark(0.25), 7);
  cairo_restore(cr);
}

void drawEyeWhite(cairo_t* cr, int p, bool left) {
  const RigLayout& l = rigLayout(p);
  Pt c = left ? l.whiteL : l.whiteR;
  eyeEllipse(cr, c, 0);
  fillRadialOutline(cr, pal::kWhite, rgb255(226, 232, 244), c.x - 10, c.y + 20, 70, 4.5);
}

// The eyeball has its own layout point, separate from the white, and is not clipped to it.
void drawEyeball(cairo_t* cr, int p, bool left) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  Pt c = left ? l.ballL : l.ballR;
  cairo_arc(cr, c.x, c.y, 29, 0, 2 * M_PI);
  // The light centre lies 8 below the middle, which brightens the lower iris. The glosses below
  // are not mirrored by side, so both eyes seem lit from the same direction.
  fillRadialOutline(cr, look.iris.light(0.35), look.iris.dark(0.15), c.x, c.y - 8, 30, 3);
  cairo_arc(cr, c.x, c.y, 14, 0, 2 * M_PI);
  fillOutline(cr, rgb255(20, 16, 24), 0);
  gloss(cr, c.x - 10, c.y + 10, 8, 8, 0.95);
  gloss(cr, c.x + 9, c.y - 9, 4, 4, 0.8);
}

// How much of the eye the upper lid covers at each frame: 1 is open, 10 is shut,
// 11 to 15 stay shut and squeeze tighter.
double lidCover(int frame) {
  // The lid falls slowly up to frame 5, by 0.04 a frame, then by 0.16 a frame up to frame 9. Frame
  // 10 is at 0.95 and still has a moving edge; 1 is reached at frame 11, where drawLid changes to
  // the shut drawing.
  static const double kCover[16] = {0,    0.0,  0.04, 0.08, 0.12, 0.16, 0.32, 0.48,
                                    0.64, 0.80, 0.95, 1,    1,    1,    1,    1};
  // Clamping keeps the index inside the table: frame 0 or below reads entry 1, and 16 or above
  // reads entry 15. Entry 0 just keeps the indices equal to the frame numbers.
  return kCover[std::max(1, std::min(15, frame))];
}

// Three drawings in one: a lid with a falling edge while the cover is below 1, a smooth closed
// line at frames 11 and 12, and a squeezed eye from 13 on. All are clipped to the eye, and the
// lashes are added once the clip is gone.
void drawLid(cairo_t* cr, int p, bool left, int frame) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  Pt c = left ? l.whiteL : l.whiteR;
  double rx = 62, ry = 68;
  double cover = lidCover(frame);
  double outer = left ? -1 : 1;  // the side of the eye away from the nose

  cairo_save(cr);
  // A shut lid reaches a little past the eye's outline.
  ellipsePath(cr, c.x, c.y, cover < 1 ? rx : rx + 3, cover < 1 ? ry : ry + 3);
  cairo_clip(cr);
  if (cover < 1) {
    // Lid edge: a curve that sags in the middle, lowered by the cover.
    double edge = c.y + ry - cover * 2 * ry;
    // The curve starts and ends at edge + sag and its middle hangs at edge - sag / 2. At frame 7
    // the cover is 0.48, so edge is 2.72 above the eye's centre, sag is 12.16 and the middle lies
    // 3.36 below the centre.
    double sag = 16 * (1 - cover * 0.5);
    cairo_move_to(cr, c.x - rx - 10, edge + sag);
    cairo_curve_to(cr, c.x - rx / 2, edge - sag, c.x + rx / 2, edge - sag, c.x + rx + 10, edge + sag);
    // The lid shape runs 10 past the sides and 20 past the top, so its straight edges fall outside
    // the clip and only the curved edge is seen.
    cairo_line_to(cr, c.x + rx + 10, c.y + ry + 20);
    cairo_line_to(cr, c.x - rx - 10, c.y + ry + 20);
    cairo_close_path(cr);
    if (cover > 0) {
      // Filling uses up the current path, so a copy is kept to serve as a clip further down. The
      // copy belongs to this function and must be freed with cairo_path_destroy.
      cairo_path_t* lid = cairo_copy_path(cr);
      fillGradientOutline(cr, lidSkin(look).light(0.1), lidSkin(look).dark(0.08), c.y + ry, edge, 0);
      // Lash line along the lid edge.
      cairo_move_to(cr, c.x - rx - 10, edge + sag);
      cairo_curve_to(cr, c.x - rx / 2, edge - sag, c.x + rx / 2, edge - sag, c.x + rx + 10, edge + sag);
      strokeLine(cr, pal::kOutline, 7);
      // Outline the lid where it meets the eye's edge.
      cairo_append_path(cr, lid);
      // Narrows the clip to the lid, so the ellipse below is stroked only where the lid covers the
      // eye. This has to follow the lash line, since the clip would cut off the half of that
      // stroke lying below the edge.
      cairo_clip(cr);
      eyeEllipse(cr, c, 2);
      strokeLine(cr, pal::kOutline, 6);
      cairo_path_destroy(lid);
    } else {
      // Nothing is drawn at cover 0, but the path must still be dropped: cairo_restore does not
      // clear it, and the lash strokes below would draw it too.
      cairo_new_path(cr);
    }
  } else {
    // Shut: the whole eye is lid, with a closed-eye line that squeezes from frame 13 on.
    eyeEllipse(cr, c, 8);
    // With grow 8 the fill has radii 64 and 70, just inside the widened clip of 65 and 71.
    fillRadialOutline(cr, lidSkin(look).light(0.12), lidSkin(look).dark(0.06), c.x, c.y + 20, 80, 0);
    eyeEllipse(cr, c, 2);
    strokeLine(cr, pal::kOutline, 6);
    // -1 and 0 at frames 11 and 12 select the smooth line; 1 to 3 at frames 13 to 15 also give the
    // number of creases.
    int squeeze = frame - 12;
    if (squeeze <= 0) {
      // A larger dip makes the closed line bow lower: its middle is 10 below the centre at frame
      // 11 and 14.5 at frame 12.
      double dip = frame == 11 ? 14 : 20;
      cairo_move_to(cr, c.x - 46, c.y + 2);
      cairo_curve_to(cr, c.x - 20, c.y - dip, c.x + 20, c.y - dip, c.x + 46, c.y + 2);
      strokeLine(cr, pal::kOutline, 7);
    } else {
      // ">" or "<" pointing to the nose, with more creases the tighter it squeezes.
      double tip = -outer * 34;
      cairo_move_to(cr, c.x + outer * 40, c.y + 22);
      cairo_line_to(cr, c.x + tip, c.y);
      cairo_line_to(cr, c.x + outer * 40, c.y - 22);
      strokeLine(cr, pal::kOutline, 7);
      for (int k = 0; k < squeeze; ++k) {
        // The creases stack upward above the eye, 9 apart, and each is narrower than the one
        // below: half-widths of 26, 20 and 14.
        double y = c.y + 40 + k * 9;
        cairo_move_to(cr, c.x - 26 + k * 6, y);
        cairo_line_to(cr, c.x + 26 - k * 6, y + 2);
        strokeLine(cr, look.skin.dark(0.3), 4);
      }
    }
  }
  // Ends both clips, so the lashes can stick out beyond the eye.
  cairo_restore(cr);
  // Lashes at the outer corner while the eye is not squeezed.
  if (frame <= 12) {
    // While the eye is partly open the lashes follow the lid edge at 0.92 of its travel, so they
    // trail slightly above it: at frame 7 they start from 7.9 above the centre, the edge from 2.7.
    double cover2 = std::min(1.0, cover);
    double ey = c.y + ry - cover2 * 2 * ry * 0.92 + (cover2 >= 1 ? -40 : 0);
    double ex = c.x + outer * (rx - 12);
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, ex - outer * k * 12, ey + 4 - k * 2);
      cairo_line_to(cr, ex + outer * (10 - k * 6), ey + 14 + (2 - k) * 2);
      strokeLine(cr, pal::kOutline, 4);
    }
  }
}

// A shape only changes the heights of the two ends and of the bend between them; the curve itself
// is shared. Any number other than 3 or 6 gives the resting brow.
void drawBrow(cairo_t* cr, int p, bool left, int shape) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  Pt b = left ? l.browL : l.browR;
  double inner = left ? 1 : -1;  // toward the nose
  double xo = b.x - inner * 45, xi = b.x + inner * 45;
  // At rest (5) the brows are raised in a soft arch, the inner end a little higher
  // than the outer one: an open, friendly face.
  double yo = b.y - 2, yi = b.y + 4, arch = 20;
  if (shape == 3) {  // pained: inner end pulled down
    yo = b.y + 6;
    yi = b.y - 18;
    arch = 8;
  } else if (shape == 6) {  // tired: inner end up, outer end drooping
    yo = b.y - 18;
    yi = b.y + 8;
    arch = 6;
  }
  // The coloured stroke has this width and the dark one under it is 7 wider, which leaves a
  // 3.5-unit rim.
  double width = look.style == HairStyle::kGrandpa ? 20 : 13;
  cairo_move_to(cr, xo, yo);
  cairo_curve_to(cr, xo + inner * 25, b.y + arch, xi - inner * 25, b.y + arch, xi, yi);
  strokeLine(cr, pal::kOutline, width + 7);
  cairo_move_to(cr, xo, yo);
  cairo_curve_to(cr, xo + inner * 25, b.y + arch, xi - inner * 25, b.y + arch, xi, yi);
  Rgb c = look.style == HairStyle::kGrandpa ? look.hair : look.hair.dark(0.1);
  strokeLine(cr, c, width);
}

// Shading, gloss and nostril spacing scale with the radii, so the grandfather's larger nose needs
// no second drawing; just the nostrils keep a fixed size.
void drawNose(cairo_t* cr, int p) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  Pt n = l.nose;
  double rx = look.style == HairStyle::kGrandpa ? 38 : 28;
  double ry = look.style == HairStyle::kGrandpa ? 28 : 22;
  ellipsePath(cr, n.x, n.y, rx, ry);
  fillRadialOutline(cr, look.skin.light(0.2), look.skin.dark(0.12), n.x - 8, n.y + 8, rx * 1.3, 4);
  gloss(cr, n.x - rx * 0.35, n.y + ry * 0.35, rx * 0.28, ry * 0.22, 0.6);
  for (int side = -1; side <= 1; side += 2) {
    ellipsePath(cr, n.x + side * rx * 0.35, n.y - ry * 0.45, 5, 3.5);
    setColor(cr, look.skin.dark(0.45));
    cairo_fill(cr);
  }
}

// One layer with two uses: a moustache for the grandfather and cheeks for the others. The early
// return keeps the blush off him.
void drawMustache(cairo_t* cr, int p) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  Pt m = l.mustache;
  if (look.style == HairStyle::kGrandpa) {
    // A big bushy moustache.
    for (int side = -1; side <= 1; side += 2) {
      // Each half starts and ends on the centre line, where closing the path joins the two ends,
      // so the halves meet without a gap.
      cairo_move_to(cr, m.x, m.y + 22);
      cairo_curve_to(cr, m.x + side * 60, m.y + 40, m.x + side * 120, m.y + 20, m.x + side * 125, m.y - 20);
      cairo_curve_to(cr, m.x + side * 90, m.y - 5, m.x + side * 50, m.y - 28, m.x, m.y - 10);
      cairo_close_path(cr);
      fillGradientOutline(cr, look.hair, look.hair.dark(0.12), m.y + 40, m.y - 30, 4);
    }
    return;
  }
  // Children: rosy cheeks (and freckles on the boy).
  for (int side = -1; side <= 1; side += 2) {
    double cx = m.x + side * 150;
    // The glow reaches 150 + 42 = 192 to each side, which just fits the 400-wide picture made in
    // addPatientJobs.
    glow(cr, cx, m.y + 10, 42, pal::kCoral, 0.55);
    if (look.style == HairStyle::kBoyCap) {
      for (int k = 0; k < 3; ++k) {
        // The middle freckle sits 10 lower than its neighbours, so the three form a shallow V.
        cairo_arc(cr, cx - 14 + k * 14, m.y + 18 - (k % 2) * 10, 3.5, 0, 2 * M_PI);
        setColor(cr, look.skin.dark(0.4));
        cairo_fill(cr);
      }
    }
  }
}

// The headwear comes in two layers because the parts need different depths. In drawWholePatient,
// layer 2 goes behind the hair for pigtails and in front of the face for the other styles, with
// layer 1 over it.
void drawCrown(cairo_t* cr, int p, int which) {
  const RigLayout& l = rigLayout(p);
  const PatientLook& look = patientLook(p);
  HeadShape h = headShape(p);
  Pt c = which == 1 ? l.crown1 : l.crown2;
  if (which == 1 && look.style != HairStyle::kBoyCap) {
    // Never shown for these patients (it waits off screen): a small hair clip.
    starPath(cr, c.x, c.y, 30, 13, 5);
    fillOutline(cr, look.accent, 4);
    return;
  }
  switch (look.style) {
    case HairStyle::kBoyCap:
      if (which == 2) {
        // Cap dome.
        double base = h.cy + 150;
        // The dome is shaped from the head, and the crown point only places the seam and the
        // button. The brim layer repeats the same base height, so raising one without the other
        // would pull the cap apart.
        cairo_move_to(cr, h.cx - h.rx + 2, base);
        cairo_curve_to(cr, h.cx - h.rx + 10, h.cy + h.ry + 80, h.cx + h.rx - 10, h.cy + h.ry + 80,
                       h.cx + h.rx - 2, base);
        cairo_curve_to(cr, h.cx + 100, base + 25, h.cx - 100, base + 25, h.cx - h.rx + 2, base);
        cairo_close_path(cr);
        fillGradientOutline(cr, look.accent.light(0.2), look.accent.dark(0.1), h.cy + h.ry + 60, base,
                            kPatientLine);
        cairo_move_to(cr, c.x, base + 22);
        cairo_line_to(cr, c.x, h.cy + h.ry + 58);
        strokeLine(cr, look.accent.dark(0.3), 4);
        cairo_arc(cr, c.x, h.cy + h.ry + 60, 12, 0, 2 * M_PI);
        fillOutline(cr, look.accent.dark(0.15), 4);
      } else {
        // Brim and a tooth badge.
        double base = h.cy + 150;
        cairo_move_to(cr, c.x - 190, base + 4);
        // Two curves between the same end points make a crescent: the lower one bends toward base
        // - 40, the upper toward base - 14.
        cairo_curve_to(cr, c.x - 120, base - 40, c.x + 120, base - 40, c.x + 190, base + 4);
        cairo_curve_to(cr, c.x + 120, base - 14, c.x - 120, base - 14, c.x - 190, base + 4);
        cairo_close_path(cr);
        fillOutline(cr, look.accent.dark(0.2), kPatientLine);
        double bx = c.x, by = base + 70;
        cairo_arc(cr, bx, by, 34, 0, 2 * M_PI);
        fillOutline(cr, pal::kWhite, 4);
        cairo_move_to(cr, bx - 16, by + 14);
        cairo_curve_to(cr, bx - 18, by - 6, bx - 12, by - 22, bx - 6, by - 20);
        cairo_line_to(cr, bx, by - 8);
        cairo_line_to(cr, bx + 6, by - 20);
        cairo_curve_to(cr, bx + 12, by - 22, bx + 18, by - 6, bx + 16, by + 14);
        cairo_curve_to(cr, bx + 8, by + 20, bx - 8, by + 20, bx - 16, by + 14);
        cairo_close_path(cr);
        fillOutline(cr, pal::kSky, 3);
      }
      break;
    case HairStyle::kPigtails:
      // Two pigtails behind the head, tied with bobbles.
      for (int side = -1; side <= 1; side += 2) {
        // Placed from the head's width, so the pigtails follow the head; the crown point sets only
        // their height.
        double x = h.cx + side * (h.rx + 50);
        ellipsePath(cr, x, c.y - 10, 78, 104);
        fillRadialOutline(cr, look.hair.light(0.25), look.hair, x - side * 20, c.y + 30, 110, kPatientLine);
        cairo_arc(cr, h.cx + side * (h.rx - 10), c.y + 30, 24, 0, 2 * M_PI);
        fillOutline(cr, look.accent, 4);
        gloss(cr, h.cx + side * (h.rx - 10) - 7, c.y + 38, 7, 5, 0.7);
      }
      break;
    case HairStyle::kGrandpa:
      // A tilted beret.
      cairo_save(cr);
      cairo_translate(cr, c.x, c.y);
      // About 10 degrees; with y up a positive angle lifts the right side. The gradient and the
      // stalk are given in the turned coordinates, so they tilt with the beret.
      cairo_rotate(cr, 0.18);
      ellipsePath(cr, 0, 0, 150, 52);
      fillGradientOutline(cr, look.accent.light(0.2), look.accent.dark(0.1), 50, -50, kPatientLine);
      cairo_move_to(cr, -4, 48);
      cairo_line_to(cr, 2, 74);
      strokeLine(cr, pal::kOutline, 12);
      cairo_move_to(cr, -4, 48);
      cairo_line_to(cr, 2, 74);
      strokeLine(cr, look.accent.dark(0.2), 6);
      cairo_restore(cr);
      break;
    case HairStyle::kCurlyBow:
      // A polka-dot bow sitting on the curls at the top left of the head.
      c = {c.x - 62, c.y + 82};
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, c.x, c.y);
        cairo_curve_to(cr, c.x + side * 40, c.y + 70, c.x + side * 95, c.y + 50, c.x + side * 88, c.y);
        cairo_curve_to(cr, c.x + side * 95, c.y - 50, c.x + side * 40, c.y - 70, c.x, c.y);
        cairo_close_path(cr);
        fillOutline(cr, look.accent, kPatientLine);
        for (int k = 0; k < 3; ++k) {
          // On both loops the dots climb outward, from 20 below the knot's centre to 20 above it.
          // The knot is drawn after the loops to hide where they meet.
          cairo_arc(cr, c.x + side * (35 + k * 18), c.y + (k - 1) * 20, 6, 0, 2 * M_PI);
          setColor(cr, pal::kWhite);
          cairo_fill(cr);
        }
      }
      ellipsePath(cr, c.x, c.y, 20, 24);
      fillOutline(cr, look.accent.dark(0.15), kPatientLine);
      break;
  }
}

}  // namespace gen
