/*
 * Turns frame times into the progress value that step() hands to update(). startWithTarget()
 * rewinds the clock for each run. step() and isDone() use the same end test, so t = 1 has been
 * applied by the time the action counts as done.
 */
#include "engine/actions/action_interval.h"

#include <algorithm>

namespace gw {

ActionInterval::ActionInterval(float duration) {
  duration_ = std::max(0.0f, duration);
}

ActionInterval* ActionInterval::create(float duration) {
  return makeAutoreleased<ActionInterval>(duration);
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  first_tick_ = true;
  ++starts_;
}

void ActionInterval::step(float dt) {
  // The first dt is dropped: with a duration of 2, steps of 0.5 give t = 0, 0.25, 0.5.
  if (first_tick_) {
    first_tick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  update(progress());
}

float ActionInterval::progress() const {
  // Also catches a zero duration, so the division below never sees a zero divisor.
  if (elapsed_ + kTimeEpsilon >= duration_) return 1;
  return static_cast<float>(elapsed_ / duration_);
}

bool ActionInterval::isDone() const {
  return !first_tick_ && elapsed_ + kTimeEpsilon >= duration_;
}

ActionInterval* ActionInterval::clone() const {
  return create(duration_);
}
ActionInterval* ActionInterval::reverse() const {
  return create(duration_);
}

DelayTime* DelayTime::create(float duration) {
  return makeAutoreleased<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
  return create(duration_);
}
DelayTime* DelayTime::reverse() const {
  return create(duration_);
}

}  // namespace gw
