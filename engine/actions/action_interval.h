// Interval actions: actions that run over a duration.
//
// The first step after running applies t = 0; each later step adds dt to the
// elapsed time and applies t = min(1, elapsed / duration). A zero duration
// completes on the first step. Elapsed time is kept in double and a boundary
// reached to within kTimeEpsilon counts as reached, so sums of 1/60 s land on
// round durations in the frame one expects.
#pragma once

#include "engine/actions/action.h"

namespace gw {

/// Slack when comparing elapsed time with a boundary, in seconds.
inline constexpr double kTimeEpsilon = 1e-5;

class ActionInterval : public FiniteTimeAction {
 public:
  /// An interval of `duration` seconds (negative counts as 0).
  explicit ActionInterval(float duration);
  /// An interval action that changes nothing for `duration` seconds (autoreleased).
  static ActionInterval* create(float duration);

  /// Resets the clock; the next step is the first tick.
  void startWithTarget(Node* target) override;
  /// First tick applies t = 0, later ones advance the clock and apply the progress.
  void step(float dt) override;
  /// Whether the clock has reached the duration.
  bool isDone() const override;
  /// A fresh copy (autoreleased).
  ActionInterval* clone() const override;
  /// The action played backwards (autoreleased), or null.
  ActionInterval* reverse() const override;

  /// Seconds elapsed since the first tick.
  double elapsed() const { return elapsed_; }

 protected:
  /// Progress for the current elapsed time, in [0, 1].
  float progress() const;
  /// Whether a part run since run number `run` stopped or restarted this action.
  bool interrupted(unsigned run) const { return !target_ || starts_ != run; }

  double elapsed_ = 0;
  bool first_tick_ = true;
  unsigned starts_ = 0;  // counts startWithTarget calls
};

/// Waits for its duration.
class DelayTime : public ActionInterval {
 public:
  using ActionInterval::ActionInterval;
  /// A wait of `duration` seconds (autoreleased).
  static DelayTime* create(float duration);
  /// A fresh copy (autoreleased).
  DelayTime* clone() const override;
  /// Another wait of the same length (autoreleased).
  DelayTime* reverse() const override;
};

}  // namespace gw
