// Easing wrappers: run an interval action with its progress mapped through an
// easing curve (easing.h). t = 0 and t = 1 are passed on unchanged, so the inner
// action starts and lands exactly. The plain bounce and elastic curves keep the
// inner action's timing linear. Overrides (startWithTarget, stop, step, update,
// isDone) follow action.h.
#pragma once

#include <optional>

#include "engine/actions/action_interval.h"
#include "engine/actions/easing.h"

namespace gw {

/// The curves a wrapper can map its progress through (o = 1.70158).
enum class EaseCurve {
  kBounce,        // linear: the plain bounce wrapper
  kBounceIn,      // 1 − bounce(1 − t)
  kBounceOut,     // bounce(t)
  kBounceInOut,   // the in curve on the first half, the out curve on the second
  kBackIn,        // t²((o + 1)t − o), dips below 0 first
  kBackOut,       // (t − 1)²((o + 1)(t − 1) + o) + 1, overshoots 1 first
  kBackInOut,     // o·1.525 on 2t, halves joined at 0.5
  kRateIn,        // t^rate
  kRateOut,       // t^(1/rate)
  kRateInOut,     // u = 2t, u < 1 ? u^rate / 2 : 1 − (2 − u)^rate / 2
  kElastic,       // linear: the plain elastic wrapper
  kElasticIn,     // period 0.3 unless given
  kElasticOut,    // period 0.3 unless given
  kElasticInOut,  // period 0.45 unless given
};

/// An action run through an easing curve; same duration as the inner action.
class ActionEase : public ActionInterval {
 public:
  /// Wraps `inner` (autoreleased); parameter is the rate of the rate curves and the period of the elastic
  /// ones (their default when left out; ignored by the others). Null without an inner action.
  static ActionEase* create(ActionInterval* inner, EaseCurve curve, std::optional<float> parameter = {});
  /// Use create.
  ActionEase(ActionInterval* inner, EaseCurve curve, float parameter);

  void startWithTarget(Node* target) override;
  void stop() override;
  /// Applies ease(t) to the inner action.
  void update(float t) override;
  /// The curve at t.
  float ease(float t) const;
  /// A fresh copy (autoreleased).
  ActionEase* clone() const override;
  /// The mirrored curve around the reversed inner action (autoreleased), or null when the inner action has
  /// no reverse.
  ActionEase* reverse() const override;
  /// The wrapped action.
  ActionInterval* innerAction() const { return inner_.get(); }
  EaseCurve curve() const { return curve_; }
  /// The rate or period the curve runs with.
  float parameter() const { return parameter_; }

 private:
  RefPtr<ActionInterval> inner_;
  EaseCurve curve_;
  float parameter_;
};

}  // namespace gw
