/*
 * Runs per-frame updates and interval timers from update, with the elapsed time scaled first.
 * While update walks updates_ and timers_, new entries go to the added lists and cancelled ones
 * are only marked dead, so the walked vectors neither grow nor shift under a running callback.
 * sweep then erases the dead and merges the new. Paused targets are also kept in a list of their
 * own, so that whatever is scheduled for them later starts paused.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace gw {

namespace {
// Sums of 1/60 drift just below an exact boundary; count them as reached.
constexpr double kEpsilon = 1e-5;

template <class T>
bool contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay,
                         bool paused) {
  add(
      target, TimerKey(selector), [target, selector](float dt) { (target->*selector)(dt); }, interval, repeat,
      delay, paused);
}

void Scheduler::schedule(Ref* target, const std::string& key, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay, bool paused) {
  add(target, TimerKey(key), std::move(callback), interval, repeat, delay, paused);
}

void Scheduler::add(Ref* target, TimerKey key, std::function<void(float)> callback, float interval,
                    unsigned repeat, float delay, bool paused) {
  // The new callback, repeat, delay and paused values are dropped and the clock runs on: a timer
  // 0.3 s into an interval of 1 that is rescheduled with 0.2 fires at the next unpaused update.
  if (Timer* existing = findTimer(target, key)) {
    existing->interval = interval;
    return;
  }
  Timer timer{target, std::move(key), std::move(callback), interval, repeat, delay};
  timer.use_delay = delay > 0;
  timer.paused = paused || contains(paused_targets_, target);
  (updating_ ? added_ : timers_).push_back(std::move(timer));
}

// Searches added_ too, so a timer scheduled in a callback can be found or cancelled within the
// same update. Dead timers are skipped, so cancelling and scheduling again makes a fresh one. The
// pointer holds only until the lists next change.
Scheduler::Timer* Scheduler::findTimer(Ref* target, const TimerKey& key) {
  for (auto* list : {&timers_, &added_})
    for (Timer& t : *list)
      if (!t.dead && t.target == target && t.key == key) return &t;
  return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(Ref* target, const TimerKey& key) const {
  return const_cast<Scheduler*>(this)->findTimer(target, key);
}

bool Scheduler::isScheduled(Ref* target, const TimerKey& key) const {
  return findTimer(target, key);
}

void Scheduler::unschedule(Ref* target, const TimerKey& key) {
  if (Timer* t = findTimer(target, key)) {
    t->dead = true;
    needs_sweep_ = true;
  }
  if (!updating_) sweep();
}

// Forgets the pause as well, so a later object at the same address does not start paused.
void Scheduler::unscheduleAllForTarget(Ref* target) {
  for (auto* list : {&timers_, &added_})
    for (Timer& t : *list)
      if (t.target == target) t.dead = true;
  for (auto* list : {&updates_, &added_updates_})
    for (Update& u : *list)
      if (u.target == target) u.dead = true;
  std::erase(paused_targets_, target);
  needs_sweep_ = true;
  if (!updating_) sweep();
}

// A second call for a target changes nothing, not even the priority; unschedule the update first
// to replace it.
void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback) {
  for (auto* list : {&updates_, &added_updates_})
    for (Update& u : *list)
      if (!u.dead && u.target == target) return;  // one per target
  Update update{target, priority, std::move(callback), paused || contains(paused_targets_, target)};
  if (updating_) {
    added_updates_.push_back(std::move(update));
    return;
  }
  // upper_bound puts the new entry behind those of equal priority, so they run in the order they
  // were scheduled: a 0 added to 0, 0, 5 lands third.
  auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                             [](int p, const Update& u) { return p < u.priority; });
  updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target) {
  for (auto* list : {&updates_, &added_updates_})
    for (Update& u : *list)
      if (u.target == target) u.dead = true;
  needs_sweep_ = true;
  if (!updating_) sweep();
}

// update reads the flags just before each call, so a pause made in a callback already holds for
// entries not yet reached. Paused timers keep their elapsed time and gain none.
void Scheduler::pauseTarget(Ref* target) {
  if (!contains(paused_targets_, target)) paused_targets_.push_back(target);
  for (auto* list : {&timers_, &added_})
    for (Timer& t : *list)
      if (t.target == target) t.paused = true;
  for (auto* list : {&updates_, &added_updates_})
    for (Update& u : *list)
      if (u.target == target) u.paused = true;
}

// Also wakes entries that were scheduled with paused set, not just those stopped by pauseTarget.
void Scheduler::resumeTarget(Ref* target) {
  std::erase(paused_targets_, target);
  for (auto* list : {&timers_, &added_})
    for (Timer& t : *list)
      if (t.target == target) t.paused = false;
  for (auto* list : {&updates_, &added_updates_})
    for (Update& u : *list)
      if (u.target == target) u.paused = false;
}

// Knows only of pauseTarget; an entry scheduled with paused set does not make its target count as
// paused.
bool Scheduler::isTargetPaused(Ref* target) const {
  return contains(paused_targets_, target);
}

void Scheduler::update(float dt) {
  // A scale of 0 still runs the updates and the interval 0 timers, with a dt of 0.
  dt *= time_scale_;
  updating_ = true;
  // Index loops: callbacks may append to the side lists, never to these.
  for (size_t i = 0; i < updates_.size(); ++i) {
    Update& u = updates_[i];
    if (!u.dead && !u.paused) u.callback(dt);
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (!timers_[i].dead && !timers_[i].paused) tickTimer(timers_[i], dt);
  }
  updating_ = false;
  sweep();
}

void Scheduler::tickTimer(Timer& t, float dt) {
  if (t.elapsed < 0) {  // the first update only starts the clock
    t.elapsed = 0;
    return;
  }
  t.elapsed += dt;
  double elapsed = t.elapsed;
  if (t.use_delay) {
    if (elapsed + kEpsilon < t.delay) return;
    // The overshoot counts towards the first interval: a delay of 0.5 reached at 0.6 leaves 0.1,
    // which is also part of the time passed to the next call. After an interval the clock restarts
    // at 0 instead.
    t.elapsed -= t.delay;
    t.use_delay = false;
  } else {
    if (elapsed + kEpsilon < t.interval) return;
    t.elapsed = 0;
  }
  // repeat counts the calls after the first, so the timer retires once times exceeds it: repeat 0
  // gives one call, repeat 2 gives three.
  ++t.times;
  // While updating, timers are only marked dead and the list never grows, so
  // `t` and its callback outlive a callback that unschedules its own timer.
  t.callback(static_cast<float>(elapsed));
  // The last call retires the timer only after the callback: a callback that
  // arms its own selector again finds it still pending, and that changes
  // nothing (one timer per callback).
  if (!t.dead && t.repeat != kRepeatForever && t.times > t.repeat) {
    t.dead = true;
    needs_sweep_ = true;
  }
}

// Must not run during the walk, as it erases and moves entries. Erasing comes before merging, so a
// timer both scheduled and cancelled in one update never reaches timers_.
void Scheduler::sweep() {
  if (needs_sweep_) {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(added_, [](const Timer& t) { return t.dead; });
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    std::erase_if(added_updates_, [](const Update& u) { return u.dead; });
    needs_sweep_ = false;
  }
  for (Timer& t : added_) timers_.push_back(std::move(t));
  added_.clear();
  for (Update& u : added_updates_) {
    // Merged one by one at their priority, as in scheduleUpdate, because the next insertion relies
    // on updates_ being sorted.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), u.priority,
                               [](int p, const Update& x) { return p < x.priority; });
    updates_.insert(at, std::move(u));
  }
  added_updates_.clear();
}

}  // namespace gw
