/*
 * Bends the progress of an interval action through a curve before passing it on. The wrapper takes
 * the inner action's duration, starts and stops it together with itself, and in update() replaces
 * t by ease(t). One table supplies both the default parameter used by create() and the partner
 * curve used by reverse(), so a new curve needs an entry there as well as a case in ease().
 */
#include "engine/actions/action_ease.h"

namespace gw {

namespace {

/// What each curve reverses to, and the parameter it takes when none is given.
struct CurveInfo {
  EaseCurve mirror;
  float default_parameter;
};

// In and out curves swap when reversed, while the in-out and linear ones map to themselves. The
// default rate of 1 leaves t as it is, so a rate curve has a visible effect only with a parameter
// given.
CurveInfo info(EaseCurve curve) {
  switch (curve) {
    case EaseCurve::kBounce:
      return {EaseCurve::kBounce, 0};
    case EaseCurve::kBounceIn:
      return {EaseCurve::kBounceOut, 0};
    case EaseCurve::kBounceOut:
      return {EaseCurve::kBounceIn, 0};
    case EaseCurve::kBounceInOut:
      return {EaseCurve::kBounceInOut, 0};
    case EaseCurve::kBackIn:
      return {EaseCurve::kBackOut, 0};
    case EaseCurve::kBackOut:
      return {EaseCurve::kBackIn, 0};
    case EaseCurve::kBackInOut:
      return {EaseCurve::kBackInOut, 0};
    case EaseCurve::kRateIn:
      return {EaseCurve::kRateOut, 1};
    case EaseCurve::kRateOut:
      return {EaseCurve::kRateIn, 1};
    case EaseCurve::kRateInOut:
      return {EaseCurve::kRateInOut, 1};
    case EaseCurve::kElastic:
      return {EaseCurve::kElastic, easing::kElasticPeriod};
    case EaseCurve::kElasticIn:
      return {EaseCurve::kElasticOut, easing::kElasticPeriod};
    case EaseCurve::kElasticOut:
      return {EaseCurve::kElasticIn, easing::kElasticPeriod};
    case EaseCurve::kElasticInOut:
      return {EaseCurve::kElasticInOut, easing::kElasticInOutPeriod};
  }
  // Reached only by a value outside the listed curves, which then reverses to itself; ease()
  // likewise treats it as linear.
  return {curve, 0};
}

}  // namespace

ActionEase* ActionEase::create(ActionInterval* inner, EaseCurve curve, std::optional<float> parameter) {
  if (!inner) return nullptr;
  // An explicit 0 is kept, because only a missing parameter selects the default.
  return makeAutoreleased<ActionEase>(inner, curve, parameter.value_or(info(curve).default_parameter));
}

ActionEase::ActionEase(ActionInterval* inner, EaseCurve curve, float parameter)
    : ActionInterval(inner->duration()), inner_(inner), curve_(curve), parameter_(parameter) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

// The inner action may have been stopped already, in which case its target is null and it is left
// alone.
void ActionEase::stop() {
  if (inner_->target()) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The exact ends bypass the curve, so its rounding cannot leave the node slightly off. In
  // between, a kRateIn curve with parameter 2 turns 0.5 into 0.25, and the back curves can hand on
  // values below 0 or above 1.
  inner_->update(t == 0 || t == 1 ? t : ease(t));
}

float ActionEase::ease(float t) const {
  switch (curve_) {
    case EaseCurve::kBounce:
      return t;
    case EaseCurve::kBounceIn:
      return easing::bounceIn(t);
    case EaseCurve::kBounceOut:
      return easing::bounceOut(t);
    case EaseCurve::kBounceInOut:
      return easing::bounceInOut(t);
    case EaseCurve::kBackIn:
      return easing::backIn(t);
    case EaseCurve::kBackOut:
      return easing::backOut(t);
    case EaseCurve::kBackInOut:
      return easing::backInOut(t);
    case EaseCurve::kRateIn:
      return easing::rateIn(t, parameter_);
    case EaseCurve::kRateOut:
      return easing::rateOut(t, parameter_);
    case EaseCurve::kRateInOut:
      return easing::rateInOut(t, parameter_);
    case EaseCurve::kElastic:
      return t;
    case EaseCurve::kElasticIn:
      return easing::elasticIn(t, parameter_);
    case EaseCurve::kElasticOut:
      return easing::elasticOut(t, parameter_);
    case EaseCurve::kElasticInOut:
      return easing::elasticInOut(t, parameter_);
  }
  return t;
}

ActionEase* ActionEase::clone() const {
  return create(inner_->clone(), curve_, parameter_);
}

ActionEase* ActionEase::reverse() const {
  // The parameter carries over unchanged, since partner curves read it the same way, as a rate or
  // as a period.
  ActionInterval* r = inner_->reverse();
  return r ? create(r, info(curve_).mirror, parameter_) : nullptr;
}

}  // namespace gw
