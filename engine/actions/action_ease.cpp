#include "engine/actions/action_ease.h"

namespace gw {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->duration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  if (inner_->target()) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  inner_->update(t == 0 || t == 1 ? t : ease(t));
}

EaseElastic* EaseElastic::create(ActionInterval* inner, float period) {
  return inner ? makeAutoreleased<EaseElastic>(inner, period) : nullptr;
}
EaseElastic* EaseElastic::clone() const {
  return create(inner_->clone(), period_);
}
EaseElastic* EaseElastic::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? create(r, period_) : nullptr;
}

EaseBounce* EaseBounce::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBounce>(inner) : nullptr;
}
float EaseBounce::ease(float t) const {
  return t;
}
EaseBounce* EaseBounce::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBounce::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBounce::create(r) : nullptr;
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBounceIn>(inner) : nullptr;
}
float EaseBounceIn::ease(float t) const {
  return easing::bounceIn(t);
}
EaseBounceIn* EaseBounceIn::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBounceIn::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBounceOut::create(r) : nullptr;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBounceOut>(inner) : nullptr;
}
float EaseBounceOut::ease(float t) const {
  return easing::bounceOut(t);
}
EaseBounceOut* EaseBounceOut::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBounceOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBounceIn::create(r) : nullptr;
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBounceInOut>(inner) : nullptr;
}
float EaseBounceInOut::ease(float t) const {
  return easing::bounceInOut(t);
}
EaseBounceInOut* EaseBounceInOut::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBounceInOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBounceInOut::create(r) : nullptr;
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBackIn>(inner) : nullptr;
}
float EaseBackIn::ease(float t) const {
  return easing::backIn(t);
}
EaseBackIn* EaseBackIn::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBackIn::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBackOut::create(r) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBackOut>(inner) : nullptr;
}
float EaseBackOut::ease(float t) const {
  return easing::backOut(t);
}
EaseBackOut* EaseBackOut::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBackOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBackIn::create(r) : nullptr;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) {
  return inner ? makeAutoreleased<EaseBackInOut>(inner) : nullptr;
}
float EaseBackInOut::ease(float t) const {
  return easing::backInOut(t);
}
EaseBackInOut* EaseBackInOut::clone() const {
  return create(inner_->clone());
}
ActionEase* EaseBackInOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseBackInOut::create(r) : nullptr;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
  return inner ? makeAutoreleased<EaseIn>(inner, rate) : nullptr;
}
float EaseIn::ease(float t) const {
  return easing::rateIn(t, rate_);
}
EaseIn* EaseIn::clone() const {
  return create(inner_->clone(), rate_);
}
ActionEase* EaseIn::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseOut::create(r, rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
  return inner ? makeAutoreleased<EaseOut>(inner, rate) : nullptr;
}
float EaseOut::ease(float t) const {
  return easing::rateOut(t, rate_);
}
EaseOut* EaseOut::clone() const {
  return create(inner_->clone(), rate_);
}
ActionEase* EaseOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseIn::create(r, rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
  return inner ? makeAutoreleased<EaseInOut>(inner, rate) : nullptr;
}
float EaseInOut::ease(float t) const {
  return easing::rateInOut(t, rate_);
}
EaseInOut* EaseInOut::clone() const {
  return create(inner_->clone(), rate_);
}
ActionEase* EaseInOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseInOut::create(r, rate_) : nullptr;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
  return inner ? makeAutoreleased<EaseElasticIn>(inner, period) : nullptr;
}
float EaseElasticIn::ease(float t) const {
  return easing::elasticIn(t, period_);
}
EaseElasticIn* EaseElasticIn::clone() const {
  return create(inner_->clone(), period_);
}
EaseElastic* EaseElasticIn::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseElasticOut::create(r, period_) : nullptr;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
  return inner ? makeAutoreleased<EaseElasticOut>(inner, period) : nullptr;
}
float EaseElasticOut::ease(float t) const {
  return easing::elasticOut(t, period_);
}
EaseElasticOut* EaseElasticOut::clone() const {
  return create(inner_->clone(), period_);
}
EaseElastic* EaseElasticOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseElasticIn::create(r, period_) : nullptr;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
  return inner ? makeAutoreleased<EaseElasticInOut>(inner, period) : nullptr;
}
float EaseElasticInOut::ease(float t) const {
  return easing::elasticInOut(t, period_);
}
EaseElasticInOut* EaseElasticInOut::clone() const {
  return create(inner_->clone(), period_);
}
EaseElastic* EaseElasticInOut::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? EaseElasticInOut::create(r, period_) : nullptr;
}

}  // namespace gw
