// The patients as the game places them: the design position of every rig part
// (y up, 768 x 1024), each patient's look, and the part drawings. Parts are drawn
// in design units into a picture centred on the part's position, so the game
// reassembles exactly the patient drawn here.
#pragma once

#include <cairo.h>

#include "core/image.h"
#include "core/palette.h"

namespace gen {

struct Pt {
  double x, y;
};

/// Where the game puts each part of one patient (design units, y up).
struct RigLayout {
  Pt body, face, hair, earL, earR, browL, browR, whiteL, whiteR, ballL, ballR, nose, mustache, crown2, crown1;
};

enum class HairStyle { kBoyCap, kPigtails, kGrandpa, kCurlyBow };

/// Colours and style of one patient.
struct PatientLook {
  Rgb skin, hair, iris, shirt, trim, accent;
  HairStyle style;
};

/// Patient 1 to 4.
const RigLayout& rigLayout(int patient);
const PatientLook& patientLook(int patient);

/// Fixed points of the mouth stack (the same for every patient).
namespace mouth {
// The inside of the lips: round below its middle line, flatter and wider above
// it, so the germs high in the mouth stay clear of the upper lip and teeth.
inline constexpr Pt kCentre{384, 398};        // middle of the opening
inline constexpr double kHalfWidth = 194;     // half width at the middle line
inline constexpr double kTopHeight = 146;     // middle line to the top edge (y 544)
inline constexpr double kBottomHeight = 124;  // middle line to the bottom edge (y 274)
inline constexpr double kTopPower = 2.8;      // superellipse power of the upper half
inline constexpr double kLipWidth = 20;       // the lips around the opening
/// y of the opening's top edge at x (the middle line outside the opening).
double topEdge(double x, double grow = 0);
/// y of the opening's bottom edge at x.
double bottomEdge(double x, double grow = 0);
inline constexpr Pt kTopSkin{378, 405};
inline constexpr Pt kWound{272, 262};  // where the skin wrapper opens the skin
}  // namespace mouth

/// A picture of w x h pixels whose centre is the design point (cx, cy); drawing is in design units, y up.
class DesignCanvas {
 public:
  DesignCanvas(int w, int h, double cx, double cy);
  cairo_t* cr() const { return image_.cr(); }
  const Image& image() const { return image_; }

 private:
  Image image_;
};

/// Adds a job that draws a w x h design picture centred on `centre` into the asset `name`.
template <typename Draw>
void addDesignPicture(JobList& jobs, const std::string& name, int w, int h, Pt centre, Draw draw) {
  addJob(jobs, name, [=] {
    DesignCanvas canvas(w, h, centre.x, centre.y);
    draw(canvas.cr());
    return canvas.image().asset(name);
  });
}

/// The same for a sprite of w x h whose anchor (ax, ay) the game puts on the design point `at`.
template <typename Draw>
void addAnchoredPicture(JobList& jobs, const std::string& name, int w, int h, Pt at, double ax, double ay,
                        Draw draw) {
  addDesignPicture(jobs, name, w, h, Pt{at.x + (0.5 - ax) * w, at.y + (0.5 - ay) * h}, draw);
}

/// Head outline of a patient: the face ellipse (centre and radii).
struct HeadShape {
  double cx, cy, rx, ry;
  /// Half width of the face ellipse at height y (0 outside).
  double halfWidthAt(double y) const;
};
HeadShape headShape(int patient);

// Part drawings, in design units (y up), for patient p.
void drawBody(cairo_t* cr, int p);
void drawHair(cairo_t* cr, int p);
void drawFace(cairo_t* cr, int p);
void drawEar(cairo_t* cr, int p, bool left);
void drawEyeWhite(cairo_t* cr, int p, bool left);
void drawEyeball(cairo_t* cr, int p, bool left);
/// Lid frame 1 (open) to 15 (squeezed shut).
void drawLid(cairo_t* cr, int p, bool left, int frame);
/// Brow shape 3 (pained), 5 (normal) or 6 (tired).
void drawBrow(cairo_t* cr, int p, bool left, int shape);
void drawNose(cairo_t* cr, int p);
void drawMustache(cairo_t* cr, int p);
void drawCrown(cairo_t* cr, int p, int which);

/// Adds the outline of the mouth opening, grown by grow on every side, to the path.
void mouthPath(cairo_t* cr, double grow = 0);

// Mouth stack drawings (design units, y up).
void drawGums(cairo_t* cr);
void drawMouthInside(cairo_t* cr);
void drawTongue(cairo_t* cr);
void drawLips(cairo_t* cr);
void drawUpperTeeth(cairo_t* cr);
/// The uvula hanging from the soft palate (its sprite's anchor near its top).
void drawUvula(cairo_t* cr);
/// Adds the outline of the patient's jaw and chin (the skin around the mouth) to the path.
void jawPath(cairo_t* cr, int p);
/// The skin around the mouth: frame 0 is at rest, 1 to 7 pulled by the skin wrapper.
void drawTopSkin(cairo_t* cr, int p, int frame);

/// The whole smiling patient in design units (rig order), lids at the given frame.
void drawWholePatient(cairo_t* cr, int p, int lidFrame);

}  // namespace gen
