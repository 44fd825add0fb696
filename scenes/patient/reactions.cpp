// What the patient does by itself and in answer to the finger: idle random
// expressions, eyes that follow the touch, the wince on a double tap.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"

namespace patient {

namespace {
// Scheduling and cancelling must use the same key, or a touch could not stop the idle expressions.
constexpr const char* kRandomKey = "RandomExpression";
constexpr float kSmallCharacterInterval = 3.0f;
constexpr float kEyeGlide = 0.2f;
}  // namespace

// Members are initialised in declaration order, so the rig reads options before options_ takes
// them over.
Patient::Patient(gw::Node* scene, PatientOptions options)
    : rig(scene, options.smallCharacter), voice(scene), scene_(scene), options_(std::move(options)) {}

void Patient::RandomExpression() {
  // The remainder is 0 to 4, so each expression comes up about one time in five; default stands
  // for 4.
  switch (gw::random32() % 5) {
    case 0:
      happyExpression();
      break;
    case 1:
      normalExpression();
      break;
    case 2:
      sadExpression();
      break;
    case 3:
      tiredExpression();
      break;
    default:
      hitExpression();
      break;
  }
}

void Patient::scheduleRandomExpression() {
  stage::every(scene_, kRandomKey, kRandomInterval, [this] { RandomExpression(); });
}

void Patient::unscheduleRandomExpression() {
  stage::cancel(scene_, kRandomKey);
}

void Patient::scheduleSmallCharacterAnimation() {
  stage::every(scene_, "Small_Character_Animation", kSmallCharacterInterval,
               [this] { rig.Small_Character_Animation(); });
}

// Each eyeball moves from its own rest point by a fraction of the distance to the touch. With rest
// (295, 665), a touch at (395, 765) and pull 0.04 the target is (299, 669). The shift has no upper
// limit and grows with the distance.
void Patient::moveEyeballs(gw::Vec2 touch_point, float pull, float duration) {
  const auto& rest = rig.restPositions;
  struct Eye {
    gw::Sprite* ball;
    gw::Vec2 rest;
  };
  for (Eye eye : {Eye{rig.eyeballL(), rest[kRestEyeballL]}, Eye{rig.eyeballR(), rest[kRestEyeballR]}}) {
    if (!eye.ball) continue;
    // A glide still running from the first touch would otherwise compete with the position set by
    // a following move.
    eye.ball->stopAllActions();
    gw::Vec2 target = eye.rest + (touch_point - eye.rest) * pull;
    if (duration > 0)
      moves::run(eye.ball, moves::moveTo(duration, target));
    else
      eye.ball->setPosition(target);
  }
}

void Patient::eyesTouchBegan(gw::Vec2 touch_point) {
  unscheduleRandomExpression();
  // While an expression holds the face, the eyeballs are left to its own steps.
  if (faceIsNormal == 1) moveEyeballs(touch_point, kGlancePull, kEyeGlide);
}

void Patient::eyesTouchMoved(gw::Vec2 touch_point) {
  if (faceIsNormal == 1) moveEyeballs(touch_point, kFollowPull, 0);
}

void Patient::eyesBackToRest() {
  if (faceIsNormal != 1) return;
  // A pull of zero is the rest point itself.
  moveEyeballs({0, 0}, 0, kEyeGlide);
}

// The idle expressions are scheduled again even when the face is not at rest and the eyes stay
// where they are.
void Patient::eyesTouchEnded() {
  eyesBackToRest();
  scheduleRandomExpression();
}

// The tap counts only inside the head layer's box, and the scene's own veto is asked after that.
// Nothing has changed yet when it returns false.
bool Patient::xtDoubleTapGesture(gw::Vec2 touch_point) {
  if (!rig.headLayer || !rig.headLayer->boundingBox().containsPoint(touch_point)) return false;
  if (options_.ignoreDoubleTap && options_.ignoreDoubleTap()) return false;
  // The head, the front and the tools stop breathing for the rest of the scene.
  for (gw::Node* layer : {static_cast<gw::Node*>(rig.headLayer), static_cast<gw::Node*>(rig.frontLayer),
                          static_cast<gw::Node*>(rig.toolLayer)}) {
    if (!layer) continue;
    // Stopping also ends a front bounce in progress, and the reset to the origin gives the hit
    // expression's relative bounce a known start. The scale stays wherever the breathing had
    // reached.
    layer->stopAllActions();
    layer->setPosition(0, 0);
  }
  const auto& rest = rig.restPositions;
  if (rig.eyeballL() && rig.eyeballR()) {
    rig.eyeballL()->stopAllActions();
    rig.eyeballR()->stopAllActions();
    rig.eyeballL()->setPosition(rest[kRestEyeballL]);
    rig.eyeballR()->setPosition(rest[kRestEyeballR]);
  }
  // Keeps an idle expression from replacing the wince; eyesTouchEnded starts them again.
  unscheduleRandomExpression();
  gw::log("double tap");
  hitExpression();
  // The ouch is spoken about one time in three, but the tap counts as handled either way.
  if (gw::random32() % 3 == 1) voice.say(names::kOuch);
  return true;
}

}  // namespace patient
