// The common frame of every expression, driven by the table.
#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/stage.h"

namespace patient {

namespace {

// Table offsets are design units, while rest points are read back from placed sprites; the
// conversion lets the two be added.
gw::Vec2 offset(float dx, float dy) {
  return design::position(dx, dy);
}

// Builds one file name per lid frame in playing order, so a repeated frame number is shown again.
// For patient 3, frames 1, 2 on side L give Char3_EyeClose1_L.png, then Char3_EyeClose2_L.png.
std::vector<std::string> lidFrames(std::span<const int> frames, char side) {
  std::vector<std::string> files;
  files.reserve(frames.size());
  for (int frame : frames) {
    char name[48];
    std::snprintf(name, sizeof name, "Char%u_EyeClose%d_%c.png", Which_Character, frame, side);
    files.emplace_back(name);
  }
  return files;
}

std::string browImage(int number, char side) {
  char name[48];
  std::snprintf(name, sizeof name, "Char%u_Eyebrow%d_%c.png", Which_Character, number, side);
  return name;
}

// Skip matches neither test and leaves the sprite, with whatever it is running, untouched. Set
// ignores the duration.
void reach(gw::Sprite* sprite, Reach how, gw::Vec2 target, float duration) {
  if (!sprite) return;
  if (how == Reach::Set) sprite->setPosition(target);
  if (how == Reach::Move) moves::run(sprite, moves::moveTo(duration, target));
}

void scaleWhite(gw::Sprite* white, WhiteScale how, float design_scale) {
  if (!white) return;
  if (how == WhiteScale::Stretched)
    moves::run(white, moves::scaleTo(0.1f, design::stretchX(), design::stretchY()));
  if (how == WhiteScale::Design) moves::run(white, moves::scaleTo(0.1f, design::uniform(design_scale)));
}

}  // namespace

// Offsets are added to the recorded rest points, not to current positions, so repeated expressions
// do not drift; the front layer is the exception. The rig must have been through
// setCharacterMethod first, since rest points are zero until then.
void Patient::play(Expression e) {
  const ExpressionSpec& s = expressionSpec(e);
  PatientRig& r = rig;
  const auto& rest = r.restPositions;
  // For a patient number outside 1-4 no eyeballs exist. Leaving here also keeps the face state as
  // it was and arms no timer.
  if (!r.frontLayer || !r.eyeballL()) return;  // no rig was built

  // The face state.
  faceIsNormal = s.faceIsNormal;
  if (e == Expression::Normal) r.restPositions[kRestSpareA] = r.restPositions[kRestSpareB] = {0, 0};

  // The front layer bounces by dy (or home).
  const bool patient13 = Which_Character == 1 || Which_Character == 3;
  // A relative bounce starts from where the layer is now, so a second one adds to the first; a row
  // with toOrigin takes the layer home again.
  gw::Vec2 front = s.front.toOrigin
                       ? gw::Vec2{0, 0}
                       : r.frontLayer->position() + offset(0, patient13 ? s.front.dyPatients13 : s.front.dy);
  moves::run(r.frontLayer, moves::easeBounce(moves::moveTo(s.front.duration, front)));

  // The ears.
  moves::run(r.leftEar(),
             moves::easeBackInOut(moves::moveTo(s.ears.duration, rest[kRestLeftEar] + offset(0, s.ears.dy))));
  moves::run(r.rightEar(), moves::easeBackInOut(
                               moves::moveTo(s.ears.duration, rest[kRestRightEar] + offset(0, s.ears.dy))));

  // The nose.
  reach(r.noseImage(), s.nose.how, rest[kRestNose] + offset(0, s.nose.dy), s.nose.duration);

  // The eye whites' scale.
  scaleWhite(r.eyeWhiteL(), s.whites.scale, s.whites.scaleL);
  scaleWhite(r.eyeWhiteR(), s.whites.scale, s.whites.scaleR);

  // Lids and whites in place.
  const gw::Vec2 lift = offset(0, s.whites.whiteLidDy);
  // Lids and whites get the same lift in one step, so they stay aligned with each other.
  r.eyeLidL()->setPosition(rest[kRestEyeLidL] + lift);
  r.eyeLidR()->setPosition(rest[kRestEyeLidR] + lift);
  r.eyeWhiteL()->setPosition(rest[kRestEyeWhiteL] + lift);
  r.eyeWhiteR()->setPosition(rest[kRestEyeWhiteR] + lift);

  // The lid frames.
  moves::run(r.eyeLidL(), moves::frames(lidFrames(s.lids.left, 'L'), s.lids.delay));
  moves::run(r.eyeLidR(), moves::frames(lidFrames(s.lids.right, 'R'), s.lids.delay));

  // The eyeballs.
  const PartReach& balls = s.eyeballs.reach;
  for (gw::Sprite* ball : {r.eyeballL(), r.eyeballR()}) {
    // This must come before the reach below, because stopping afterwards would cancel the move
    // just started. It also ends a glance begun by moveEyeballs.
    if (s.eyeballs.stopFirst) ball->stopAllActions();
    stage::stretch(ball);
  }
  reach(r.eyeballL(), balls.how, rest[kRestEyeballL] + offset(0, balls.dy), balls.duration);
  reach(r.eyeballR(), balls.how, rest[kRestEyeballR] + offset(0, balls.dy), balls.duration);

  // The brows.
  const BrowJump& brows = s.brows;
  stage::changeImage(r.eyebrowL(), browImage(brows.imageL, 'L'));
  stage::changeImage(r.eyebrowR(), browImage(brows.imageR, 'R'));
  // Only the y part of the converted height is wanted, as the jump height is a single vertical
  // number.
  moves::run(r.eyebrowL(),
             moves::jumpTo(brows.duration, rest[kRestEyebrowL] + offset(brows.offsetL.x, brows.offsetL.y),
                           offset(0, brows.height).y, brows.jumps));
  moves::run(r.eyebrowR(),
             moves::jumpTo(brows.duration, rest[kRestEyebrowR] + offset(brows.offsetR.x, brows.offsetR.y),
                           offset(0, brows.height).y, brows.jumps));

  // Back to normal later (a pending return keeps its time).
  armReturnToNormal();
}

// The 0.8 s count from the first expression: one played at 0 s and another at 0.5 s are both ended
// at 0.8 s, so the second shows for only 0.3 s.
void Patient::armReturnToNormal() {
  // The return that is running now does not arm another one; one still pending keeps its time.
  if (returning_) return;
  // The callbacks hold this, so the Patient must live as long as the timers on its scene.
  stage::once(scene_, "normalExpression", kReturnToNormal, [this] {
    // The flag is up only while play runs inside this call. Without it each return would arm the
    // next one; left up, no later expression would return to normal.
    returning_ = true;
    normalExpression();
    returning_ = false;
  });
  // Sets faceIsNormal to 1 after the same delay, which lets the eyes follow the finger again.
  stage::once(scene_, "checkNormalExpression", kReturnToNormal, [this] { checkNormalExpression(); });
}

}  // namespace patient
