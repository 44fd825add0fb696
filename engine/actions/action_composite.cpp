/*
 * Runs actions built from other actions on one node: in a row, together, repeatedly or at another
 * speed. The composites with an end receive a progress t, turn it into seconds since their start
 * and hand each part its own local progress, while the endless loop and the speed wrapper pass on
 * step(dt). A part is started before its first update and stopped after its last. Because running
 * a part can stop or restart the composite itself, the loops note starts_ on entry and leave
 * through interrupted() before they touch their state again.
 */
#include "engine/actions/action_composite.h"

#include <algorithm>

#include "engine/base/ref_array.h"

namespace gw {

namespace detail {

std::vector<FiniteTimeAction*> untilNull(std::initializer_list<FiniteTimeAction*> list) {
  // Without a null in the list, find returns its end and the whole list is taken.
  return {list.begin(), std::find(list.begin(), list.end(), nullptr)};
}

// The arguments must end in a null pointer, since nothing else stops the loop. Starting and ending
// the va_list is left to the caller.
std::vector<FiniteTimeAction*> untilNull(FiniteTimeAction* first, va_list args) {
  std::vector<FiniteTimeAction*> out;
  for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) out.push_back(a);
  return out;
}

std::vector<FiniteTimeAction*> actionsIn(const Array* array) {
  std::vector<FiniteTimeAction*> out;
  if (!array) return out;
  for (Ref* object : *array)
    if (auto* action = dynamic_cast<FiniteTimeAction*>(object)) out.push_back(action);
  return out;
}

}  // namespace detail

namespace {

// Drops nulls once, here, so that the loops over the stored parts can dereference them untested.
std::vector<RefPtr<FiniteTimeAction>> keepNonNull(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> out;
  for (FiniteTimeAction* a : actions)
    if (a) out.emplace_back(a);
  return out;
}

// Parts carry run state such as their target, so a copied composite needs parts of its own.
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> out;
  for (const auto& a : actions) out.push_back(a->clone());
  return out;
}

/// The reversed parts, or an empty list when one has no reverse.
std::vector<FiniteTimeAction*> reverses(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> out;
  for (const auto& a : actions) {
    FiniteTimeAction* r = a->reverse();
    // Callers tell failure by comparing sizes, so an empty composite still reverses to an empty
    // one rather than to null.
    if (!r) return {};
    out.push_back(r);
  }
  return out;
}

float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
  // Summed in double so that rounding does not pile up over many short parts; nulls are still in
  // the list at this point.
  double total = 0;
  for (FiniteTimeAction* a : actions)
    if (a) total += a->duration();
  return static_cast<float>(total);
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* a : actions)
    if (a) longest = std::max(longest, a->duration());
  return longest;
}

/// Local progress of a part spanning [start, start + length] at time `time`.
/// Before the start (an easing that undershoots) only the first part follows;
/// past the end only the last one does.
float localProgress(double time, double start, double length, bool first, bool last) {
  // A part spanning 1 s to 3 s has progress 0.25 at 1.5 s. At 0.5 s the quotient is -0.25, which
  // becomes 0 unless the part is the first.
  double t = (time - start) / length;
  if (t < 0 && !first) t = 0;
  if (t > 1 && !last) t = 1;
  return static_cast<float>(t);
}

}  // namespace

// --- Sequence -----------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)), actions_(keepNonNull(actions)) {
  // Parts of 1, 0 and 2 seconds give the ends 1, 1 and 3; the instant part shares the boundary of
  // the one before it.
  double end = 0;
  for (const auto& a : actions_) ends_.push_back(end += a->duration());
  // The last boundary is the duration itself, so t = 1 reaches it exactly.
  if (!ends_.empty()) ends_.back() = duration_;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence* Sequence::createWithVariableList(FiniteTimeAction* first, va_list args) {
  return create(detail::untilNull(first, args));
}

Sequence* Sequence::createWithArray(const Array* array) {
  return create(detail::actionsIn(array));
}

// No part is started here: update() starts each one when its turn comes, after the earlier parts
// have had their effect on the node.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  current_started_ = false;
}

// Only the part at current_ can be running, as update() has already stopped the earlier ones. The
// flag is cleared first so that a nested stop() does not stop the part twice.
void Sequence::stop() {
  if (current_ < actions_.size() && current_started_) {
    current_started_ = false;
    FiniteTimeAction* a = actions_[current_].get();
    if (a->target()) a->stop();
  }
  ActionInterval::stop();
}

// Finishes every part whose end has been passed, then leaves the current one at its local
// progress. With parts of 1, 0 and 2 seconds, a jump to t = 0.5 is 1.5 s: the first two get
// update(1) and stop(), and the third starts and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
  const double time = static_cast<double>(t) * duration_;
  const unsigned run = starts_;
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_].get();
    if (!current_started_) {
      // Set before the start, so that a stop() made from inside it also reaches this part.
      current_started_ = true;
      a->startWithTarget(target_);
      if (interrupted(run)) return;
    }
    const double length = a->duration();
    const double start = ends_[current_] - length;
    const bool first = current_ == 0;
    const bool last = current_ + 1 == actions_.size();
    if (length > 0 && last) {  // the last part follows t to the end, overshoot included
      a->update(localProgress(time, start, length, first, true));
      return;
    }
    // The tolerance lets a part end on time when rounding puts t * duration_ a hair short of its
    // boundary. An instant part that is not due yet gets no update, which also avoids dividing by
    // its zero length.
    if (time + kTimeEpsilon < ends_[current_]) {
      if (length > 0) a->update(localProgress(time, start, length, first, false));
      return;
    }
    a->update(1);
    if (interrupted(run)) return;  // the part ended this sequence (its node went away) or restarted it
    a->stop();
    ++current_;
    current_started_ = false;
  }
}

Sequence* Sequence::clone() const {
  return create(clones(actions_));
}

// A then B becomes reversed B then reversed A.
Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> parts = reverses(actions_);
  if (parts.size() != actions_.size()) return nullptr;
  std::reverse(parts.begin(), parts.end());
  return create(parts);
}

// --- Spawn --------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), actions_(keepNonNull(actions)), finished_(actions_.size()) {}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn* Spawn::createWithVariableList(FiniteTimeAction* first, va_list args) {
  return create(detail::untilNull(first, args));
}

Spawn* Spawn::createWithArray(const Array* array) {
  return create(detail::actionsIn(array));
}

// All parts start at once, and clearing the flags lets the same object run again.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(finished_.begin(), finished_.end(), 0);
  const unsigned run = starts_;
  for (const auto& a : actions_) {
    a->startWithTarget(target);
    if (interrupted(run)) return;
  }
}

void Spawn::stop() {
  // Parts that ended early were stopped by update() and must not be stopped again.
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i] && actions_[i]->target()) actions_[i]->stop();
  // Marking everything finished makes a late update() pass over all parts.
  std::fill(finished_.begin(), finished_.end(), 1);
  ActionInterval::stop();
}

// Parts shorter than the whole end on their own time. With parts of 1 and 2 seconds, t = 0.75 is
// 1.5 s: the first gets update(1) and stop(), the second gets 0.75.
void Spawn::update(float t) {
  const double time = static_cast<double>(t) * duration_;
  const unsigned run = starts_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i].get();
    const double length = a->duration();
    if (length > 0 && length == duration_) {
      a->update(t);  // the longest part follows t, overshoot included; stop() ends it
    } else if (time + kTimeEpsilon < length) {
      a->update(localProgress(time, 0, length, true, false));
    } else {
      a->update(1);
      if (interrupted(run)) return;
      // Marked before stop(), so that a nested stop() of the spawn skips this part.
      finished_[i] = 1;
      a->stop();
    }
    if (interrupted(run)) return;
  }
}

Spawn* Spawn::clone() const {
  return create(clones(actions_));
}

// Each reversed part still starts at time 0: beside a 2 s part, a 1 s part plays in the first
// second, not the last.
Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> parts = reverses(actions_);
  if (parts.size() != actions_.size()) return nullptr;
  return create(parts);
}

// --- Repeat -------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->duration()) * times)),
      inner_(action),
      times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return action ? makeAutoreleased<Repeat>(action, times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  inner_running_ = false;
}

// Between runs the inner action is already stopped, so only a running one is ended here.
void Repeat::stop() {
  if (inner_running_) {
    inner_running_ = false;
    if (inner_->target()) inner_->stop();
  }
  ActionInterval::stop();
}

// The count ends the action as soon as the last run is complete; with times_ = 0 it is done from
// the start.
bool Repeat::isDone() const {
  return count_ >= times_ || ActionInterval::isDone();
}

// Catches up on all runs that have ended, then leaves the current one at its local progress. For a
// 1 s action repeated 3 times, t = 0.5 is 1.5 s: run 0 is completed, then run 1 starts and gets
// 0.5.
void Repeat::update(float t) {
  const double length = inner_->duration();
  const double time = static_cast<double>(t) * duration_;
  const unsigned run = starts_;
  while (count_ < times_) {
    if (!inner_running_) {
      inner_running_ = true;
      inner_->startWithTarget(target_);
      if (interrupted(run)) return;
    }
    const double end = (count_ + 1) * length;
    const bool last = count_ + 1 == times_;
    // The last run is closed by t reaching 1 and not by comparing seconds, so rounding cannot
    // finish it early.
    if (length > 0 && (last ? t < 1 : time + kTimeEpsilon < end)) {
      inner_->update(localProgress(time, end - length, length, count_ == 0, last));
      return;
    }
    if (length <= 0 && t < 1) return;  // instant parts all run when t reaches 1
    inner_->update(1);
    if (interrupted(run)) return;
    // The same inner object serves every run, so it is stopped before the next turn of the loop
    // starts it again.
    inner_->stop();
    inner_running_ = false;
    ++count_;
  }
}

Repeat* Repeat::clone() const {
  return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  return r ? create(r, times_) : nullptr;
}

// --- RepeatForever --------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(action->duration()), inner_(action) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return action ? makeAutoreleased<RepeatForever>(action) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (inner_->target()) inner_->stop();
  ActionInterval::stop();
}

// Drives the inner action by step(), so the inner action's own clock decides when a lap ends. At
// most 1000 laps are made up in one call, which bounds the work when dt is huge or a lap tiny.
void RepeatForever::step(float dt) {
  const unsigned run = starts_;
  inner_->step(dt);
  // A step longer than a lap finishes several laps.
  for (int laps = 0; !interrupted(run) && inner_->isDone() && laps < 1000; ++laps) {
    // Read before the restart, while the clock still shows the finished lap. With a lap of 0.5 s
    // and 1.2 s elapsed, 0.7 s carries over; that fills another lap and leaves 0.2 s for the one
    // after.
    double excess = std::max(0.0, inner_->elapsed() - inner_->duration());
    inner_->stop();
    inner_->startWithTarget(target_);
    // A zero-length lap has just run: the next one is the next step's.
    if (interrupted(run) || inner_->duration() <= 0) return;
    // The first step after a start only applies t = 0, so it is spent with no time before the
    // excess is added.
    inner_->step(0);  // the first tick of the new lap
    if (interrupted(run) || excess <= 0) return;
    inner_->step(static_cast<float>(excess));
  }
}

RepeatForever* RepeatForever::clone() const {
  return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? create(r) : nullptr;
}

// --- Speed ----------------------------------------------------------------------

Speed::Speed(ActionInterval* action, float speed) : inner_(action), speed_(speed) {}

Speed* Speed::create(ActionInterval* action, float speed) {
  return action ? makeAutoreleased<Speed>(action, speed) : nullptr;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  if (inner_->target()) inner_->stop();
  Action::stop();
}

// With a factor of 2, a frame of 0.1 s moves the inner action by 0.2 s. There is no clock or
// duration here, so the end is the inner action's own.
void Speed::step(float dt) {
  inner_->step(dt * speed_);
}
bool Speed::isDone() const {
  return inner_->isDone();
}
Speed* Speed::clone() const {
  return create(inner_->clone(), speed_);
}

}  // namespace gw
