/*
 * Moves a node by writing a position computed from the progress t. startWithTarget has to run
 * before update: it reads the node's position and fixes the path, so a restarted action sets off
 * from wherever the node then is. The variants with an absolute destination run the relative start
 * first, then replace its end point and offset.
 */
#include "engine/actions/move.h"

#include <cmath>

#include "engine/actions/lerp.h"
#include "engine/nodes/node.h"

namespace gw {

// --- MoveBy / MoveTo ------------------------------------------------------------

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  return makeAutoreleased<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->position();
  end_ = start_ + delta_;
}

void MoveBy::update(float t) {
  if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveBy* MoveBy::clone() const {
  return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
  return create(duration_, {-delta_.x, -delta_.y});
}

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), to_(position) {}

MoveTo* MoveTo::create(float duration, Vec2 position) {
  return makeAutoreleased<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Has to follow the base call, which sets start_ and derives end_ from whatever delta_ holds.
  end_ = to_;
  delta_ = to_ - start_;
}

MoveTo* MoveTo::clone() const {
  return create(duration_, to_);
}

// --- JumpBy / JumpTo ------------------------------------------------------------

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return makeAutoreleased<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->position();
  end_ = start_ + delta_;
}

void JumpBy::update(float t) {
  if (!target_) return;
  // The formula below would give start_ + delta_, which for a JumpTo can miss to_ by rounding.
  if (t == 1) {  // land exactly
    target_->setPosition(end_);
    return;
  }
  // Progress within the current hop; the parabola peaks at height_ when it is 0.5. With 2 jumps of
  // height 40, t = 0.25 gives frac 0.5 and hop 40, while t = 0.5 gives frac 0 and hop 0, a landing
  // between hops.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  float hop = 4 * height_ * frac * (1 - frac);
  target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + hop);
}

JumpBy* JumpBy::clone() const {
  return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
  return create(duration_, {-delta_.x, -delta_.y}, height_, jumps_);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : JumpBy(duration, {}, height, jumps), to_(position) {}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
  return makeAutoreleased<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // update reads delta_ on the way and end_ at the landing, so both must be replaced.
  delta_ = to_ - start_;
  end_ = to_;
}

JumpTo* JumpTo::clone() const {
  return create(duration_, to_, height_, jumps_);
}

}  // namespace gw
