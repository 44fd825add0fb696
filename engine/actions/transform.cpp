/*
 * Animates a node's scale and rotation from values read when the action starts. startWithTarget
 * captures the node's state and works out the end or the turn; update then depends only on those
 * values and t, so errors do not build up between steps. The configured targets stay untouched by
 * a run, which lets clone and a restart use them again.
 */
#include "engine/actions/transform.h"

#include <cmath>

#include "engine/actions/lerp.h"
#include "engine/nodes/node.h"

namespace gw {

// --- ScaleTo / ScaleBy ------------------------------------------------------------

ScaleTo::ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), to_x_(sx), to_y_(sy) {}

ScaleTo* ScaleTo::create(float duration, float s) {
  return create(duration, s, s);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return makeAutoreleased<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_x_ = target->scaleX();
  start_y_ = target->scaleY();
  // Kept apart from to_x_ and to_y_ so that ScaleBy can store a product here without losing its
  // factors.
  end_x_ = to_x_;
  end_y_ = to_y_;
}

void ScaleTo::update(float t) {
  if (target_) target_->setScale(lerp(start_x_, end_x_, t), lerp(start_y_, end_y_, t));
}

ScaleTo* ScaleTo::clone() const {
  return create(duration_, to_x_, to_y_);
}

ScaleBy* ScaleBy::create(float duration, float s) {
  return create(duration, s, s);
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  return makeAutoreleased<ScaleBy>(duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Overrides the absolute end set by the base call. Factor 2 on a scale of 1.5 ends at 3, and a
  // second start from there ends at 6.
  end_x_ = start_x_ * to_x_;
  end_y_ = start_y_ * to_y_;
}

ScaleBy* ScaleBy::clone() const {
  return create(duration_, to_x_, to_y_);
}
ScaleBy* ScaleBy::reverse() const {
  // Non-zero factors are undone by their reciprocals: 4 becomes 0.25.
  return create(duration_, 1 / to_x_, 1 / to_y_);
}

// --- RotateTo / RotateBy ----------------------------------------------------------

float RotateTo::foldAngle(float degrees) {
  // fmod keeps the sign and leaves d strictly between -360 and 360, so one correction is enough:
  // 270 becomes -90, and -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

RotateTo::RotateTo(float duration, float angle) : ActionInterval(duration), to_(angle) {}

RotateTo* RotateTo::create(float duration, float angle) {
  return makeAutoreleased<RotateTo>(duration, angle);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // From 350 to 10 the difference -340 folds to 20, so update runs from -10 up to 10.
  turn_ = foldAngle(to_ - target->rotation());
}

void RotateTo::update(float t) {
  // Counted back from the end so t = 1 gives the requested angle exactly; at
  // t = 0 this is the start angle, or the same direction a whole turn away.
  if (target_) target_->setRotation(t == 1 ? to_ : to_ - turn_ * (1 - t));
}

RotateTo* RotateTo::clone() const {
  return create(duration_, to_);
}

RotateBy::RotateBy(float duration, float angle) : ActionInterval(duration), angle_(angle) {}

RotateBy* RotateBy::create(float duration, float angle) {
  return makeAutoreleased<RotateBy>(duration, angle);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->rotation();
  // Not folded, unlike RotateTo: an angle of 720 makes two full turns.
  end_ = start_ + angle_;
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::clone() const {
  return create(duration_, angle_);
}
RotateBy* RotateBy::reverse() const {
  return create(duration_, -angle_);
}

}  // namespace gw
