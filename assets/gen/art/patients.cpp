// The patient family: every rig part of the four patients, the lid frames, the
// brows, the turntable pictures and the small x-ray-room patients.
#include <cstdio>
#include <string>

#include "art/rig.h"
#include "core/draw.h"
#include "core/numbered.h"
#include "families.h"

namespace gen {

namespace {

// The whole patient fitted into a w x h picture: design x 22 to 742 and y -45 to
// 1055, which holds the highest curl and the widest ears with a margin.
Image portrait(int p, int w, int h, int lidFrame) {
  // Builds the transform from the last call back: the design centre (382, 505), the middle of 22
  // to 742 and of -45 to 1055, moves to the origin, is scaled, and then moves to the middle of the
  // picture.
  Image img(w, h);
  cairo_t* cr = img.cr();
  // The smaller scale wins, so the figure fits both ways without distortion. For 330 x 470 the
  // choices are 0.458 and 0.427, so the height decides and about 11 pixels stay free on each side.
  double s = std::min(w / 720.0, h / 1100.0);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // The negative y scale turns the y-up design into cairo's y-down picture.
  cairo_scale(cr, s, -s);
  cairo_translate(cr, -382, -505);
  drawWholePatient(cr, p, lidFrame);
  return img;
}

}  // namespace

// Queues the drawings as jobs. The lambdas capture p, f and shape by value, so a job still draws
// the right patient and frame if it runs after the loops have moved on.
void addPatientJobs(JobList& jobs) {
  for (int p = 1; p <= 4; ++p) {
    const RigLayout& l = rigLayout(p);
    // The arms end 320 to each side and 300 below the body point, inside the half-size of 340 by
    // 310. Widening the body in drawBody means enlarging this picture too.
    addDesignPicture(jobs, numbered("Character%d_BodyImage.png", p), 680, 620, l.body,
                     [p](cairo_t* cr) { drawBody(cr, p); });
    // Tall enough around the hair's point for the top curls of the curly puff.
    addDesignPicture(jobs, numbered("Char%d_Hair.png", p), 760, 1220, l.hair,
                     [p](cairo_t* cr) { drawHair(cr, p); });
    addDesignPicture(jobs, numbered("Char%d_Face.png", p), 500, 540, l.face,
                     [p](cairo_t* cr) { drawFace(cr, p); });
    addDesignPicture(jobs, numbered("Char%d_Left_Ear.png", p), 120, 150, l.earL,
                     [p](cairo_t* cr) { drawEar(cr, p, true); });
    addDesignPicture(jobs, numbered("Char%d_Right_Ear.png", p), 120, 150, l.earR,
                     [p](cairo_t* cr) { drawEar(cr, p, false); });
    addDesignPicture(jobs, numbered("Char%d_Eye_White_Part_L.png", p), 140, 150, l.whiteL,
                     [p](cairo_t* cr) { drawEyeWhite(cr, p, true); });
    addDesignPicture(jobs, numbered("Char%d_Eye_White_Part_R.png", p), 140, 150, l.whiteR,
                     [p](cairo_t* cr) { drawEyeWhite(cr, p, false); });
    addDesignPicture(jobs, numbered("Char%d_Eyeball_L.png", p), 70, 70, l.ballL,
                     [p](cairo_t* cr) { drawEyeball(cr, p, true); });
    addDesignPicture(jobs, numbered("Char%d_Eyeball_R.png", p), 70, 70, l.ballR,
                     [p](cairo_t* cr) { drawEyeball(cr, p, false); });
    // These are the frames that lidCover tells apart. Each lid is placed on the same point as its
    // eye white, so the two line up.
    for (int f = 1; f <= 15; ++f) {
      addDesignPicture(jobs, numbered("Char%d_EyeClose%d_L.png", p, f), 150, 160, l.whiteL,
                       [p, f](cairo_t* cr) { drawLid(cr, p, true, f); });
      addDesignPicture(jobs, numbered("Char%d_EyeClose%d_R.png", p, f), 150, 160, l.whiteR,
                       [p, f](cairo_t* cr) { drawLid(cr, p, false, f); });
    }
    // 5 has no branch in drawBrow and gives the resting brow.
    for (int shape : {3, 5, 6}) {
      addDesignPicture(jobs, numbered("Char%d_Eyebrow%d_L.png", p, shape), 140, 80, l.browL,
                       [p, shape](cairo_t* cr) { drawBrow(cr, p, true, shape); });
      addDesignPicture(jobs, numbered("Char%d_Eyebrow%d_R.png", p, shape), 140, 80, l.browR,
                       [p, shape](cairo_t* cr) { drawBrow(cr, p, false, shape); });
    }
    addDesignPicture(jobs, numbered("Char%d_Nose.png", p), 100, 80, l.nose,
                     [p](cairo_t* cr) { drawNose(cr, p); });
    addDesignPicture(jobs, numbered("Char%d_Mustache.png", p), 400, 110, l.mustache,
                     [p](cairo_t* cr) { drawMustache(cr, p); });
    Pt crown2 = l.crown2;
    // These sizes are chosen by patient number while drawCrown chooses by hair style, so giving a
    // patient another style means revisiting them.
    int crownW = p == 2 ? 760 : p == 4 ? 360 : 540;
    int crownH = p == 2 ? 300 : p == 4 ? 320 : 280;
    addDesignPicture(jobs, numbered("Char%d_Crown_2.png", p), crownW, crownH, crown2,
                     [p](cairo_t* cr) { drawCrown(cr, p, 2); });
    if (p == 1) {
      // The cap's brim spans 380 and needs this wide picture; the small star drawn for the other
      // styles fits in 80 x 80.
      addDesignPicture(jobs, "Char1_Crown_1.png", 440, 260, l.crown1,
                       [](cairo_t* cr) { drawCrown(cr, 1, 1); });
    } else {
      addDesignPicture(jobs, numbered("Char%d_Crown_1.png", p), 80, 80, l.crown1,
                       [p](cairo_t* cr) { drawCrown(cr, p, 1); });
    }
    addDesignPicture(jobs, numbered("Character%d_Top_Skin_Default.png", p), 520, 520, mouth::kTopSkin,
                     [p](cairo_t* cr) { drawTopSkin(cr, p, 0); });
    // Runs to 7 because openingPath divides the frame by 7, so the last picture shows the full
    // stretch. The size and anchor match the default skin, so the pictures can be swapped without
    // a jump.
    for (int f = 1; f <= 7; ++f) {
      addDesignPicture(jobs, numbered("Character%d_Top_Skin_Wrappin_%d.png", p, f), 520, 520, mouth::kTopSkin,
                       [p, f](cairo_t* cr) { drawTopSkin(cr, p, f); });
    }
    std::string c = numbered("character_c%d.png", p);
    // Lid frame 5 covers 0.16 of the eye, a relaxed open look.
    addJob(jobs, c, [p, c] { return portrait(p, 330, 470, 5).asset(c); });
    for (int f = 1; f <= 2; ++f) {
      std::string name = numbered("Small_Character_%d_%d.png", p, f);
      // Picture 1 has open eyes; picture 2 uses lid frame 12, the last one with a smooth closed
      // line before the squeeze begins.
      addJob(jobs, name, [p, f, name] { return portrait(p, 300, 430, f == 1 ? 5 : 12).asset(name); });
    }
  }
}

}  // namespace gen
