/*
 * Keeps four patients' part positions and colours in two tables and looks them up by patient
 * number. headShape derives a face ellipse from the position table, and HeadShape then gives its
 * width at a height. DesignCanvas uses neither table; it only sets up the y-up coordinates for
 * drawing.
 */
#include "art/rig.h"

#include <cmath>

namespace gen {

namespace {

// One row per patient, 1 to 4. Values fill RigLayout by position, so its field order must match
// the order here.
const RigLayout kLayouts[4] = {
    {{380, 271},
     {380, 633},
     {379, 485},
     {108, 607},
     {653, 607},
     {297, 738},
     {455, 738},
     {295, 665},
     {467, 665},
     {295, 665},
     {467, 665},
     {381, 635},
     {380, 580},
     {372, 900},
     {376, 898}},
    {{391, 276},
     {371, 643},
     {382, 462},
     {104, 627},
     {665, 627},
     {276, 754},
     {465, 754},
     {280, 665},
     {470, 665},
     {280, 665},
     {470, 665},
     {374, 639},
     {375, 589},
     {384, 758},
     {456456, 456456}},
    {{384, 322},
     {375, 630},
     {372, 455},
     {77, 631},
     {665, 631},
     {286, 759},
     {455, 759},
     {280, 680},
     {472, 680},
     {280, 680},
     {472, 680},
     {376, 652},
     {375, 590},
     {343, 874},
     {456456, 456456}},
    {{378, 229},
     {374, 690},
     {385, 450},
     {77, 631},
     {665, 631},
     {279, 782},
     {479, 782},
     {265, 720},
     {485, 720},
     {265, 710},
     {485, 710},
     {375, 685},
     {376, 603},
     {242, 786},
     {456456, 456456}},
};

const PatientLook kLooks[4] = {
    {rgb255(255, 214, 178), rgb255(150, 84, 40), rgb255(70, 130, 220), rgb255(80, 170, 240),
     rgb255(255, 255, 255), rgb255(232, 56, 64), HairStyle::kBoyCap},
    {rgb255(236, 184, 140), rgb255(46, 36, 50), rgb255(120, 70, 40), rgb255(255, 120, 170),
     rgb255(255, 240, 120), rgb255(255, 90, 150), HairStyle::kPigtails},
    {rgb255(255, 200, 180), rgb255(236, 236, 240), rgb255(90, 150, 90), rgb255(120, 190, 110),
     rgb255(255, 245, 220), rgb255(150, 90, 200), HairStyle::kGrandpa},
    {rgb255(170, 112, 76), rgb255(236, 110, 40), rgb255(60, 40, 30), rgb255(180, 120, 230),
     rgb255(255, 220, 90), rgb255(255, 96, 160), HairStyle::kCurlyBow},
};

}  // namespace

const RigLayout& rigLayout(int patient) {
  // The mask keeps the index in 0 to 3: patient 1 reads row 0 and patient 5 wraps round to row 0.
  return kLayouts[(patient - 1) & 3];
}
const PatientLook& patientLook(int patient) {
  return kLooks[(patient - 1) & 3];
}

DesignCanvas::DesignCanvas(int w, int h, double cx, double cy) : image_(w, h) {
  // Cairo applies the last transform to a point first: shift by the centre, flip y, then move to
  // the middle. In a 76 x 76 picture centred on (0, 0), the point (10, 10) lands on pixel (48,
  // 28).
  cairo_translate(cr(), w / 2.0, h / 2.0);
  cairo_scale(cr(), 1, -1);
  cairo_translate(cr(), -cx, -cy);
}

double HeadShape::halfWidthAt(double y) const {
  double d = (y - cy) / ry;
  // Keeps the square root's argument positive. With rx 236, a d of 0.6 gives 236 * 0.8 = 188.8.
  if (std::fabs(d) >= 1) return 0;
  return rx * std::sqrt(1 - d * d);
}

HeadShape headShape(int patient) {
  const RigLayout& l = rigLayout(patient);
  return {l.face.x, l.face.y + 15, 236, 238};
}

}  // namespace gen
