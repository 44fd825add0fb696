// The common frame of every expression, steps 1 to 10, driven by the table.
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

// The result is added to rest positions, so this relies on design::position mapping (0, 0) to (0,
// 0); otherwise a dy of 0 would still shift the part.
gw::Vec2 offset(float dx, float dy) {
  return design::position(dx, dy);
}

// Builds the names from the patient chosen at the time of the call: patient 1, frame 5, side L
// gives Char1_EyeClose5_L.png.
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

// Skip matches neither test and leaves the sprite where it is; Set ignores the duration.
void reach(gw::Sprite* sprite, Reach how, gw::Vec2 target, float duration) {
  if (!sprite) return;
  if (how == Reach::Set) sprite->setPosition(target);
  if (how == Reach::Move) moves::run(sprite, moves::moveTo(duration, target));
}

// Keep matches neither test, so the white stays at the scale an earlier expression gave it. Only
// Design uses design_scale.
void scaleWhite(gw::Sprite* white, const ExpressionSpec& s, float design_scale) {
  if (!white) return;
  if (s.whiteScale == WhiteScale::Stretched)
    moves::run(white, moves::scaleTo(0.1f, design::stretchX(), design::stretchY()));
  if (s.whiteScale == WhiteScale::Design)
    moves::run(white, moves::scaleTo(0.1f, design::uniform(design_scale)));
}

}  // namespace

// Runs the ten steps in one call; the moves they start then play side by side. The front layer and
// left eyeball stand for the whole rig in the guard: later steps use the lids, whites and right
// eyeball directly, so these must exist whenever those two do.
void Patient::play(Expression e) {
  const ExpressionSpec& s = expressionSpec(e);
  PatientRig& r = rig;
  const auto& rest = r.restPositions;
  if (!r.frontLayer || !r.eyeballL()) return;  // no rig was built

  // 1. face state
  faceIsNormal = s.faceIsNormal;
  if (e == Expression::Normal) r.restPositions[kRestSpareA] = r.restPositions[kRestSpareB] = {0, 0};

  // 2. the front layer bounces by dy (or home)
  const bool patient13 = Which_Character == 1 || Which_Character == 3;
  // The offset counts from the current position, not from a rest position, so it adds up: from the
  // origin, two finished Happy bounces of 2 end at 4 until Normal brings the layer home. Only the
  // Tired row tells patients 1 and 3 apart (-10 instead of -2).
  gw::Vec2 front = s.frontToOrigin
                       ? gw::Vec2{0, 0}
                       : r.frontLayer->position() + offset(0, patient13 ? s.frontDyPatients13 : s.frontDy);
  moves::run(r.frontLayer, moves::easeBounce(moves::moveTo(s.frontDuration, front)));

  // 3. ears
  moves::run(r.leftEar(),
             moves::easeBackInOut(moves::moveTo(s.earDuration, rest[kRestLeftEar] + offset(0, s.earDy))));
  // Ear targets count from rest, so repeating an expression does not push the ears further.
  moves::run(r.rightEar(),
             moves::easeBackInOut(moves::moveTo(s.earDuration, rest[kRestRightEar] + offset(0, s.earDy))));

  // 4. nose
  reach(r.noseImage(), s.nose, rest[kRestNose] + offset(0, s.noseDy), s.noseDuration);

  // 5. eye whites' scale
  scaleWhite(r.eyeWhiteL(), s, s.whiteScaleL);
  scaleWhite(r.eyeWhiteR(), s, s.whiteScaleR);

  // 6. lids and whites in place
  const gw::Vec2 lift = offset(0, s.whiteLidDy);
  // Needed even when whiteLidDy is 0: it undoes the lift of 5 that Happy leaves behind.
  r.eyeLidL()->setPosition(rest[kRestEyeLidL] + lift);
  r.eyeLidR()->setPosition(rest[kRestEyeLidR] + lift);
  r.eyeWhiteL()->setPosition(rest[kRestEyeWhiteL] + lift);
  r.eyeWhiteR()->setPosition(rest[kRestEyeWhiteR] + lift);

  // 7. lid frames
  moves::run(r.eyeLidL(), moves::frames(lidFrames(s.lidFramesL, 'L'), s.lidDelay));
  // Each side has its own list, so the lids can finish apart: for RightEyeClose, 3 frames on L and
  // 5 on R.
  moves::run(r.eyeLidR(), moves::frames(lidFrames(s.lidFramesR, 'R'), s.lidDelay));

  // 8. eyeballs
  for (gw::Sprite* ball : {r.eyeballL(), r.eyeballR()}) {
    // Must come before the reach() calls below, or it would cancel the moves they start.
    if (s.stopEyeballs) ball->stopAllActions();
    stage::stretch(ball);
  }
  reach(r.eyeballL(), s.eyeballs, rest[kRestEyeballL] + offset(0, s.eyeballDy), s.eyeballDuration);
  reach(r.eyeballR(), s.eyeballs, rest[kRestEyeballR] + offset(0, s.eyeballDy), s.eyeballDuration);

  // 9. brows
  stage::changeImage(r.eyebrowL(), browImage(s.browImageL, 'L'));
  stage::changeImage(r.eyebrowR(), browImage(s.browImageR, 'R'));
  // The brows land at rest plus their own offset; for Happy the left returns to rest and the right
  // ends 15 higher. The height goes through offset() to get the same scaling as the positions.
  moves::run(r.eyebrowL(),
             moves::jumpTo(s.browDuration, rest[kRestEyebrowL] + offset(s.browOffsetL.x, s.browOffsetL.y),
                           offset(0, s.browHeight).y, s.browJumps));
  moves::run(r.eyebrowR(),
             moves::jumpTo(s.browDuration, rest[kRestEyebrowR] + offset(s.browOffsetR.x, s.browOffsetR.y),
                           offset(0, s.browHeight).y, s.browJumps));

  // 10. back to normal later (a pending return keeps its time)
  armReturnToNormal();
}

void Patient::armReturnToNormal() {
  // The return that is running now does not arm another one; one still pending keeps its time.
  if (returning_) return;
  // The flag is up only during normalExpression(), so a play() made from there arms nothing and
  // Normal does not re-arm itself every 0.8 s. The callback captures this, so the Patient must
  // still exist when it fires.
  stage::once(scene_, "normalExpression", kReturnToNormal, [this] {
    returning_ = true;
    normalExpression();
    returning_ = false;
  });
  stage::once(scene_, "checkNormalExpression", kReturnToNormal, [this] { checkNormalExpression(); });
}

}  // namespace patient
