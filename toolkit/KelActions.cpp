/*
 * Wraps the engine's action factories in one-line calls that keep no state of their own. A basic
 * action is created from plain numbers, then passed to an ease, repeat, sequence or spawn
 * shorthand, which builds a larger action around it. The ease shorthands share one engine class
 * and differ in the curve they name and in whether they pass a rate or period. The array forms
 * first filter their input through a common helper.
 */
#include "toolkit/KelActions.h"

#include <vector>

#include "engine/actions/fade.h"
#include "engine/actions/move.h"
#include "engine/actions/transform.h"

namespace {
// Collects the finite-time actions of an array in their order and drops other objects without
// notice: a move, a sprite and a fade give two actions. The result holds plain pointers and takes
// no reference to the actions.
std::vector<gw::FiniteTimeAction*> actionsOf(const gw::Array* array) {
  std::vector<gw::FiniteTimeAction*> out;
  // A null array counts as an empty one, so the engine factory receives an empty list.
  if (!array) return out;
  // The array stores plain gw::Ref pointers, so the kind of each entry has to be checked at run
  // time.
  for (gw::Ref* object : *array)
    if (auto* action = dynamic_cast<gw::FiniteTimeAction*>(object)) out.push_back(action);
  return out;
}
}  // namespace

gw::ActionInterval* KelMoveTo::applyMove(float duration, float x, float y) {
  return gw::MoveTo::create(duration, {x, y});
}
gw::ActionInterval* KelMoveBy::applyMove(float duration, float dx, float dy) {
  return gw::MoveBy::create(duration, {dx, dy});
}
gw::ActionInterval* KelScaleTo::applyScale(float duration, float s) {
  return gw::ScaleTo::create(duration, s);
}
gw::ActionInterval* KelScaleTo::applyScale(float duration, float sx, float sy) {
  return gw::ScaleTo::create(duration, sx, sy);
}
gw::ActionInterval* KelScaleBy::applyScale(float duration, float s) {
  return gw::ScaleBy::create(duration, s);
}
gw::ActionInterval* KelScaleBy::applyScale(float duration, float sx, float sy) {
  return gw::ScaleBy::create(duration, sx, sy);
}
gw::ActionInterval* KelRotateTo::applyRotate(float duration, float angle) {
  return gw::RotateTo::create(duration, angle);
}
gw::ActionInterval* KelRotateBy::applyRotate(float duration, float angle) {
  return gw::RotateBy::create(duration, angle);
}
gw::ActionInterval* KelJumpTo::applyJump(float duration, float x, float y, float height, int jumps) {
  return gw::JumpTo::create(duration, {x, y}, height, jumps);
}
gw::ActionInterval* KelJumpBy::applyJump(float duration, float dx, float dy, float height, int jumps) {
  return gw::JumpBy::create(duration, {dx, dy}, height, jumps);
}
gw::ActionInterval* KelDelayTime::applyDelayTime(float duration) {
  return gw::DelayTime::create(duration);
}
gw::ActionInterval* KelFadeIn::applyFadeIn(float duration) {
  return gw::FadeIn::create(duration);
}
gw::ActionInterval* KelFadeOut::applyFadeOut(float duration) {
  return gw::FadeOut::create(duration);
}
// The opacity is eight bits wide, so a larger integer wraps on the way in: 300 arrives as 300 -
// 256 = 44.
gw::ActionInterval* KelFadeTo::applyFade(float duration, uint8_t opacity) {
  return gw::FadeTo::create(duration, opacity);
}
// Hide and show are typed as finite-time actions, not intervals: they fit as steps of a sequence
// or spawn, but the ease shorthands do not accept them.
gw::FiniteTimeAction* KelHide::create() {
  return gw::Hide::create();
}
gw::FiniteTimeAction* KelShow::create() {
  return gw::Show::create();
}

gw::ActionInterval* KelSequence::applyWithTwoActions(gw::FiniteTimeAction* first,
                                                     gw::FiniteTimeAction* second) {
  return gw::Sequence::createWithTwoActions(first, second);
}
// An unsuitable entry is skipped and the ones after it still count, whereas applySequence ends its
// list at the first null.
gw::ActionInterval* KelSequence::applyWithArray(const gw::Array* actions) {
  return gw::Sequence::create(actionsOf(actions));
}
// The caller starts the list with va_start after first and closes it with va_end. The arguments
// must be action pointers with a null at the end, as nothing else marks where they stop. The list
// must not be read again after this call.
gw::ActionInterval* KelSequence::applyWithVariableList(gw::FiniteTimeAction* first, va_list args) {
  return gw::Sequence::createWithVariableList(first, args);
}
gw::ActionInterval* KelSpawn::applyWithTwoActions(gw::FiniteTimeAction* first, gw::FiniteTimeAction* second) {
  return gw::Spawn::createWithTwoActions(first, second);
}
gw::ActionInterval* KelSpawn::applyWithArray(const gw::Array* actions) {
  return gw::Spawn::create(actionsOf(actions));
}
gw::ActionInterval* KelSpawn::applyWithVariableList(gw::FiniteTimeAction* first, va_list args) {
  return gw::Spawn::createWithVariableList(first, args);
}
// Returns a plain gw::Action, unlike applyRepeat, because it has no end: hand it to a node, not to
// a sequence that would have to wait for it.
gw::Action* KelRepeatForever::applyRepeatForever(gw::ActionInterval* action) {
  return gw::RepeatForever::create(action);
}
// The count is unsigned, so a negative number turns into a huge one: with 32 bits, -1 becomes
// 4294967295 repeats.
gw::ActionInterval* KelRepeat::applyRepeat(gw::FiniteTimeAction* action, unsigned times) {
  return gw::Repeat::create(action, times);
}

gw::ActionInterval* KelEaseBackIn::applyAction(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBackIn);
}
gw::ActionInterval* KelEaseBackOut::applyAction(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBackOut);
}
gw::ActionInterval* KelEaseBackInOut::applyAction(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBackInOut);
}
// With rate 2, half the time gives 0.5^2 = 0.25 of the way, a slow start.
gw::ActionInterval* KelEaseIn::applyEaseIn(gw::ActionInterval* a, float rate) {
  return gw::ActionEase::create(a, gw::EaseCurve::kRateIn, rate);
}
// The inverse of applyEaseIn for the same rate: with rate 2, a quarter of the time gives
// 0.25^(1/2) = 0.5 of the way.
gw::ActionInterval* KelEaseOut::applyEaseOut(gw::ActionInterval* a, float rate) {
  return gw::ActionEase::create(a, gw::EaseCurve::kRateOut, rate);
}
gw::ActionInterval* KelEaseInOut::applyEaseInOut(gw::ActionInterval* a, float rate) {
  return gw::ActionEase::create(a, gw::EaseCurve::kRateInOut, rate);
}
// The engine call has one extra number for all curves: the elastic ones pass their period where
// the rate curves pass their rate.
gw::ActionInterval* KelEaseElastic::applyEaseElastic(gw::ActionInterval* a, float period) {
  return gw::ActionEase::create(a, gw::EaseCurve::kElastic, period);
}
gw::ActionInterval* KelEaseElasticIn::applyEaseElasticIn(gw::ActionInterval* a, float period) {
  return gw::ActionEase::create(a, gw::EaseCurve::kElasticIn, period);
}
gw::ActionInterval* KelEaseElasticOut::applyEaseElasticOut(gw::ActionInterval* a, float period) {
  return gw::ActionEase::create(a, gw::EaseCurve::kElasticOut, period);
}
// Its default period in the header is 0.45, not the 0.3 of the other elastic shorthands.
gw::ActionInterval* KelEaseElasticInOut::applyEaseElasticInOut(gw::ActionInterval* a, float period) {
  return gw::ActionEase::create(a, gw::EaseCurve::kElasticInOut, period);
}
gw::ActionInterval* KelEaseBounce::applyEaseBounce(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBounce);
}
gw::ActionInterval* KelEaseBounceIn::applyEaseBounceIn(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBounceIn);
}
gw::ActionInterval* KelEaseBounceOut::applyEaseBounceOut(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBounceOut);
}
gw::ActionInterval* KelEaseBounceInOut::applyEaseBounceInOut(gw::ActionInterval* a) {
  return gw::ActionEase::create(a, gw::EaseCurve::kBounceInOut);
}

gw::FiniteTimeAction* KelCallFunc::create(gw::Ref* target, gw::SEL_CallFunc selector) {
  return gw::CallFunc::create(target, selector);
}
gw::FiniteTimeAction* KelCallFuncN::create(gw::Ref* target, gw::SEL_CallFuncN selector) {
  return gw::CallFuncN::create(target, selector);
}
// The data pointer is untyped and owned by nobody here: the selector must cast it back to the type
// that was passed, and it must still be valid when the action is reached.
gw::FiniteTimeAction* KelCallFuncND::create(gw::Ref* target, gw::SEL_CallFuncND selector, void* data) {
  return gw::CallFuncND::create(target, selector, data);
}
// Useful as a step that does nothing where a null would cut an applySequence list short.
gw::FiniteTimeAction* KelAction::create() {
  return gw::ActionInstant::create();
}
// Being an interval, this one can also go into the ease shorthands and applyRepeatForever, which
// the result of KelAction cannot.
gw::ActionInterval* KelActionInterval::applyActionInterval(float duration) {
  return gw::ActionInterval::create(duration);
}
