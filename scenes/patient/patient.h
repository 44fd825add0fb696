// The whole patient of a treatment scene: the rig on its breathing layers, the
// mouth stack, the expressions, the eyes that follow the finger and the wince on
// a double tap. The scene owns one Patient, calls its build steps in its own
// build order and forwards its touch and gesture callbacks to it.
//
// Timers (random expressions, return to normal, the small patient's wave) are
// keyed by name on the scene layer, so they die with the scene and arming one
// that is still pending keeps the pending one.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "scenes/patient/expression_table.h"
#include "scenes/patient/mouth_stack.h"
#include "scenes/patient/patient_rig.h"
#include "scenes/patient/voice.h"

namespace patient {

struct PatientOptions {
  bool smallCharacter = false;            // the x-ray scene's small patient
  std::function<bool()> ignoreDoubleTap;  // extra reason to ignore a double tap (may be empty)
};

class Patient {
 public:
  /// A patient for the scene layer (not built yet).
  Patient(gw::Node* scene, PatientOptions options);

  // --- expressions ---------------------------------------------------------------------------
  /// Runs an expression's ten steps and arms the return to normal.
  void play(Expression e);
  void normalExpression() { play(Expression::Normal); }
  void happyExpression() { play(Expression::Happy); }
  void sadExpression() { play(Expression::Sad); }
  void tiredExpression() { play(Expression::Tired); }
  void hitExpression() { play(Expression::Hit); }
  void blinkingEyeExpression() { play(Expression::Blinking); }
  void rightEyeCloseExpression() { play(Expression::RightEyeClose); }
  void leftEyeCloseExpression() { play(Expression::LeftEyeClose); }
  /// Marks the face as at rest again.
  void checkNormalExpression() { faceIsNormal = 1; }
  /// One of happy, normal, sad, tired, hit, drawn at random.
  void RandomExpression();
  /// Schedules RandomExpression every 4 s (again: no change).
  void scheduleRandomExpression();
  /// Stops the random expressions.
  void unscheduleRandomExpression();
  /// Schedules the small patient's wave every 3 s.
  void scheduleSmallCharacterAnimation();

  // --- touches -------------------------------------------------------------------------------
  /// Touch began at the scene's touch point: random expressions stop; a resting face glances at it.
  void eyesTouchBegan(gw::Vec2 touch_point);
  /// Touch moved: a resting face looks at the point at once.
  void eyesTouchMoved(gw::Vec2 touch_point);
  /// Touch ended: a resting face looks back ahead; random expressions start again.
  void eyesTouchEnded();
  /// A resting face's eyeballs glide back to rest (the release step of a scene).
  void eyesBackToRest();
  /// The double-tap reaction for the touch point of the last touch began; true if it reacted.
  bool xtDoubleTapGesture(gw::Vec2 touch_point);

  PatientRig rig;
  MouthStack mouth;
  /// 1 while the face is at rest (the eyes follow the finger), 0 during an expression.
  int faceIsNormal = 1;
  /// The room's spoken lines, one at a time (the patient's ouch among them).
  Voice voice;

 private:
  void armReturnToNormal();
  void moveEyeballs(gw::Vec2 touch_point, float pull, float duration);

  gw::Node* scene_;
  PatientOptions options_;
  bool returning_ = false;  // inside the timed return to normal
};

/// Pull of the eyes toward a touch that begins, and toward one that moves.
inline constexpr float kGlancePull = 0.04f;
inline constexpr float kFollowPull = 0.044f;

}  // namespace patient
