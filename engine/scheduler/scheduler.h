// Timers and per-frame updates.
//
// One timer per (target, callback): scheduling one that exists only changes its
// interval (a pending first call keeps its time). A timer's first call comes
// after `delay` (or after `interval` when there is no delay), then every
// `interval`, `repeat` more times (forever by default); interval 0 means every
// frame. The callback gets the time since its last call. Unscheduling inside a
// callback is safe. The scheduler does not retain targets: a target must
// unschedule everything before it dies (Node does so in cleanup and destructor).
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace gw {

class Ref;

/// A member function of a Ref subclass taking the elapsed seconds.
using SEL_SCHEDULE = void (Ref::*)(float);
#define schedule_selector(S) static_cast<gw::SEL_SCHEDULE>(&S)

/// Identifies a timer within its target: a member selector or a string key.
using TimerKey = std::variant<SEL_SCHEDULE, std::string>;

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = UINT_MAX - 1;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Schedules target->*selector (see the header comment for timing).
  void schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay, bool paused);
  /// Schedules a function under a string key of the target.
  void schedule(Ref* target, const std::string& key, std::function<void(float)> callback, float interval,
                unsigned repeat, float delay, bool paused);
  /// Cancels one timer; unknown timers are ignored.
  void unschedule(Ref* target, const TimerKey& key);
  /// Cancels every timer and the per-frame update of the target.
  void unscheduleAllForTarget(Ref* target);
  /// Whether the timer exists.
  bool isScheduled(Ref* target, const TimerKey& key) const;

  /// Calls callback every frame with the frame's delta (lower priority first).
  void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback);
  /// Stops the per-frame update of the target.
  void unscheduleUpdate(Ref* target);

  /// Pauses or resumes every timer and update of the target.
  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;

  /// Advances time: per-frame updates first, then timers.
  void update(float dt);

  /// Multiplies every dt (1 = normal).
  void setTimeScale(float scale) { time_scale_ = scale; }

 private:
  struct Timer {
    Ref* target;
    TimerKey key;
    std::function<void(float)> callback;
    float interval;
    unsigned repeat;
    float delay;
    double elapsed = -1;  // -1: not started
    unsigned times = 0;
    bool use_delay = false;
    bool paused = false;
    bool dead = false;
  };
  struct Update {
    Ref* target;
    int priority;
    std::function<void(float)> callback;
    bool paused;
    bool dead = false;
  };

  void add(Ref* target, TimerKey key, std::function<void(float)> callback, float interval, unsigned repeat,
           float delay, bool paused);
  void tickTimer(Timer& timer, float dt);
  Timer* findTimer(Ref* target, const TimerKey& key);
  const Timer* findTimer(Ref* target, const TimerKey& key) const;
  void sweep();

  std::vector<Timer> timers_;
  std::vector<Timer> added_;  // timers scheduled while updating; merged after the walk
  std::vector<Update> updates_;
  std::vector<Update> added_updates_;
  std::vector<Ref*> paused_targets_;
  bool updating_ = false;
  bool needs_sweep_ = false;
  float time_scale_ = 1;
};

}  // namespace gw
