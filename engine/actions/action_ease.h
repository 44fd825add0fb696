// Easing wrappers: run an interval action with its progress mapped through an
// easing curve (easing.h). t = 0 and t = 1 are passed on unchanged, so the inner
// action starts and lands exactly. EaseBounce and EaseElastic are the plain
// wrappers of their families: they keep the inner action's timing linear.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include "engine/actions/action_interval.h"
#include "engine/actions/easing.h"

namespace gw {

/// Base of the wrappers: same duration as the inner action, progress mapped by ease().
class ActionEase : public ActionInterval {
 public:
  /// Wraps `inner`, which must not be null (the create functions check).
  explicit ActionEase(ActionInterval* inner);

  void startWithTarget(Node* target) override;
  void stop() override;
  /// Applies ease(t) to the inner action.
  void update(float t) override;
  /// The curve.
  virtual float ease(float t) const = 0;
  /// A fresh copy (autoreleased).
  ActionEase* clone() const override = 0;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override = 0;
  /// The wrapped action.
  ActionInterval* innerAction() const { return inner_.get(); }

 protected:
  RefPtr<ActionInterval> inner_;
};

/// Wrappers whose curve has a rate: EaseIn (t^r), EaseOut (t^(1/r)), EaseInOut.
class EaseRateAction : public ActionEase {
 public:
  /// Wraps `inner` with a rate.
  EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  /// The rate of the curve.
  float rate() const { return rate_; }

 protected:
  float rate_;
};

/// Wrappers whose curve has a period: EaseElastic, EaseElasticIn/Out/InOut.
class EaseElastic : public ActionEase {
 public:
  /// Wraps `inner` with a period.
  EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}
  /// Wraps `inner` keeping its timing linear (autoreleased); null without an inner action.
  static EaseElastic* create(ActionInterval* inner, float period = easing::kElasticPeriod);
  /// The identity: the inner action runs linearly.
  float ease(float t) const override { return t; }
  /// A fresh copy (autoreleased).
  EaseElastic* clone() const override;
  /// The same wrapper around the reversed inner action (autoreleased), or null.
  EaseElastic* reverse() const override;
  /// The period of the curve.
  float period() const { return period_; }

 protected:
  float period_;
};

/// Plain bounce wrapper: keeps the inner action's timing linear.
class EaseBounce : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBounce* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBounce* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Bounce in: 1 − bounce(1 − t).
class EaseBounceIn : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBounceIn* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBounceIn* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Bounce out: bounce(t).
class EaseBounceOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBounceOut* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBounceOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Bounce in-out: the in curve on the first half, the out curve on the second.
class EaseBounceInOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBounceInOut* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBounceInOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Back in: t²((o + 1)t − o), dips below 0 first.
class EaseBackIn : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBackIn* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBackIn* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Back out: (t − 1)²((o + 1)(t − 1) + o) + 1, overshoots 1 first.
class EaseBackOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBackOut* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBackOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Back in-out: o·1.525 on 2t, halves joined at 0.5.
class EaseBackInOut : public ActionEase {
 public:
  using ActionEase::ActionEase;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseBackInOut* create(ActionInterval* inner);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseBackInOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Rate in: t^rate.
class EaseIn : public EaseRateAction {
 public:
  using EaseRateAction::EaseRateAction;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseIn* create(ActionInterval* inner, float rate);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseIn* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Rate out: t^(1/rate).
class EaseOut : public EaseRateAction {
 public:
  using EaseRateAction::EaseRateAction;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseOut* create(ActionInterval* inner, float rate);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Rate in-out: u = 2t, u < 1 ? u^rate / 2 : 1 − (2 − u)^rate / 2.
class EaseInOut : public EaseRateAction {
 public:
  using EaseRateAction::EaseRateAction;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseInOut* create(ActionInterval* inner, float rate);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseInOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  ActionEase* reverse() const override;
};

/// Elastic in, period 0.3 unless given.
class EaseElasticIn : public EaseElastic {
 public:
  using EaseElastic::EaseElastic;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseElasticIn* create(ActionInterval* inner, float period = easing::kElasticPeriod);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseElasticIn* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  EaseElastic* reverse() const override;
};

/// Elastic out, period 0.3 unless given.
class EaseElasticOut : public EaseElastic {
 public:
  using EaseElastic::EaseElastic;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseElasticOut* create(ActionInterval* inner, float period = easing::kElasticPeriod);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseElasticOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  EaseElastic* reverse() const override;
};

/// Elastic in-out, period 0.45 unless given.
class EaseElasticInOut : public EaseElastic {
 public:
  using EaseElastic::EaseElastic;
  /// Wraps `inner` (autoreleased); null without an inner action.
  static EaseElasticInOut* create(ActionInterval* inner, float period = easing::kElasticInOutPeriod);
  float ease(float t) const override;
  /// A fresh copy (autoreleased).
  EaseElasticInOut* clone() const override;
  /// The mirrored wrapper around the reversed inner action (autoreleased), or null.
  EaseElastic* reverse() const override;
};

}  // namespace gw
