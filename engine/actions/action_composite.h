// Actions made of other actions: Sequence, Spawn, Repeat, RepeatForever, Speed.
//
// Composites retain their parts. Parts are stepped through update(t), so a part
// that removes the running node (a CallFunc doing removeFromParent) ends the
// composite at once: every composite checks that it still has a target after
// each part it runs.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include <concepts>
#include <cstdarg>
#include <vector>

#include "engine/actions/action_interval.h"

namespace gw {

class Array;

namespace detail {
/// The list up to its first null.
std::vector<FiniteTimeAction*> untilNull(std::initializer_list<FiniteTimeAction*> list);
/// `first` and the FiniteTimeAction* arguments of `args` up to a null.
std::vector<FiniteTimeAction*> untilNull(FiniteTimeAction* first, va_list args);
/// The finite-time actions held in the array, in order (other objects are skipped).
std::vector<FiniteTimeAction*> actionsIn(const Array* array);
}  // namespace detail

/// Runs its parts one after the other. Time is split by the parts' durations;
/// an instant part runs at its boundary and every part reaches t = 1 before the
/// next one starts, also when several end within one step.
class Sequence : public ActionInterval {
 public:
  /// Use create(); parts are retained, nulls skipped.
  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  /// A sequence of the non-null actions in order (autoreleased).
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  /// A sequence of the arguments up to the first null (autoreleased).
  template <class... A>
  requires(std::convertible_to<A, FiniteTimeAction*>&&...) static Sequence* create(FiniteTimeAction* first,
                                                                                   A... rest) {
    return create(detail::untilNull({first, static_cast<FiniteTimeAction*>(rest)...}));
  }
  /// `first` then `second` (autoreleased).
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
  /// `first`, then the FiniteTimeAction* arguments of `args` up to a null (autoreleased).
  static Sequence* createWithVariableList(FiniteTimeAction* first, va_list args);
  /// A sequence of the actions held in `array`, in order (autoreleased).
  static Sequence* createWithArray(const Array* array);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  /// A fresh copy with fresh copies of the parts (autoreleased).
  Sequence* clone() const override;
  /// The reversed parts in reverse order (autoreleased), or null when a part has no reverse.
  Sequence* reverse() const override;

  /// Number of parts.
  size_t size() const { return actions_.size(); }

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> ends_;  // cumulative end time of each part
  size_t current_ = 0;        // first part not finished
  bool current_started_ = false;
};

/// Runs its parts together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  /// Use create(); parts are retained, nulls skipped.
  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  /// A spawn of the non-null actions (autoreleased).
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  /// A spawn of the arguments up to the first null (autoreleased).
  template <class... A>
  requires(std::convertible_to<A, FiniteTimeAction*>&&...) static Spawn* create(FiniteTimeAction* first,
                                                                                A... rest) {
    return create(detail::untilNull({first, static_cast<FiniteTimeAction*>(rest)...}));
  }
  /// `first` and `second` together (autoreleased).
  static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
  /// `first` and the FiniteTimeAction* arguments of `args` up to a null (autoreleased).
  static Spawn* createWithVariableList(FiniteTimeAction* first, va_list args);
  /// A spawn of the actions held in `array`, in order (autoreleased).
  static Spawn* createWithArray(const Array* array);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  /// A fresh copy with fresh copies of the parts (autoreleased).
  Spawn* clone() const override;
  /// A spawn of the reversed parts (autoreleased), or null when a part has no reverse.
  Spawn* reverse() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<char> finished_;
};

/// Runs its part `times` times in a row.
class Repeat : public ActionInterval {
 public:
  /// Use create(); `action` must not be null.
  Repeat(FiniteTimeAction* action, unsigned times);
  /// `action` repeated `times` times (autoreleased); null without an action.
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool isDone() const override;
  /// A fresh copy (autoreleased).
  Repeat* clone() const override;
  /// The reversed part repeated as often (autoreleased), or null.
  Repeat* reverse() const override;

  /// The repeated action.
  FiniteTimeAction* innerAction() const { return inner_.get(); }

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned count_ = 0;  // runs finished
  bool inner_running_ = false;
};

/// Runs its part again and again; time past the end of one run goes to the next.
class RepeatForever : public ActionInterval {
 public:
  /// Use create(); `action` must not be null.
  explicit RepeatForever(ActionInterval* action);
  /// `action` repeated without end (autoreleased); null without an action.
  static RepeatForever* create(ActionInterval* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  /// Never done.
  bool isDone() const override { return false; }
  /// A fresh copy (autoreleased).
  RepeatForever* clone() const override;
  /// The reversed part repeated without end (autoreleased), or null.
  RepeatForever* reverse() const override;

  /// The wrapped action.
  ActionInterval* innerAction() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
};

/// Runs its part with time scaled by a factor.
class Speed : public Action {
 public:
  /// Use create(); `action` must not be null.
  Speed(ActionInterval* action, float speed);
  /// `action` played `speed` times as fast (autoreleased); null without an action.
  static Speed* create(ActionInterval* action, float speed);

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  /// A fresh copy (autoreleased).
  Speed* clone() const override;

  /// The time factor.
  float speed() const { return speed_; }
  /// Changes the time factor (takes effect from the next step).
  void setSpeed(float speed) { speed_ = speed; }
  /// The wrapped action.
  ActionInterval* innerAction() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
  float speed_;
};

}  // namespace gw
