// Action shorthands: one call per engine action kind, so scene code reads as a
// chain of named steps. Every shorthand returns a new autoreleased action;
// nothing runs until it is handed to a node (runAction / applyAction).
// Durations in seconds, distances in engine units, angles in degrees.
#pragma once

#include <cstdarg>
#include <initializer_list>

#include "engine/actions/action_composite.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/call_func.h"
#include "engine/base/ref_array.h"

struct KelMoveTo {
  /// Move to (x, y).
  static gw::ActionInterval* applyMove(float duration, float x, float y);
};
struct KelMoveBy {
  /// Move by (dx, dy).
  static gw::ActionInterval* applyMove(float duration, float dx, float dy);
};
struct KelScaleTo {
  /// Scale to s on both axes.
  static gw::ActionInterval* applyScale(float duration, float s);
  /// Scale to sx, sy.
  static gw::ActionInterval* applyScale(float duration, float sx, float sy);
};
struct KelScaleBy {
  /// Scale by s on both axes.
  static gw::ActionInterval* applyScale(float duration, float s);
  /// Scale by sx, sy.
  static gw::ActionInterval* applyScale(float duration, float sx, float sy);
};
struct KelRotateTo {
  /// Rotate to the absolute angle (the shorter way).
  static gw::ActionInterval* applyRotate(float duration, float angle);
};
struct KelRotateBy {
  /// Rotate by the angle.
  static gw::ActionInterval* applyRotate(float duration, float angle);
};
struct KelJumpTo {
  /// Jump to (x, y) in `jumps` hops of `height`.
  static gw::ActionInterval* applyJump(float duration, float x, float y, float height, int jumps);
};
struct KelJumpBy {
  /// Jump by (dx, dy) in `jumps` hops of `height`.
  static gw::ActionInterval* applyJump(float duration, float dx, float dy, float height, int jumps);
};
struct KelDelayTime {
  /// Wait.
  static gw::ActionInterval* applyDelayTime(float duration);
};
struct KelFadeIn {
  /// Fade opacity to 255.
  static gw::ActionInterval* applyFadeIn(float duration);
};
struct KelFadeOut {
  /// Fade opacity to 0.
  static gw::ActionInterval* applyFadeOut(float duration);
};
struct KelFadeTo {
  /// Fade to the opacity (0-255).
  static gw::ActionInterval* applyFade(float duration, uint8_t opacity);
};
struct KelHide {
  /// Make invisible at once.
  static gw::FiniteTimeAction* create();
};
struct KelShow {
  /// Make visible at once.
  static gw::FiniteTimeAction* create();
};

struct KelSequence {
  /// first, then second.
  static gw::ActionInterval* applyWithTwoActions(gw::FiniteTimeAction* first, gw::FiniteTimeAction* second);
  /// The actions in order, up to the first null.
  template <class... A>
  static gw::ActionInterval* applySequence(gw::FiniteTimeAction* first, A... rest) {
    return gw::Sequence::create(gw::detail::untilNull({first, static_cast<gw::FiniteTimeAction*>(rest)...}));
  }
  /// The actions of the array in order.
  static gw::ActionInterval* applyWithArray(const gw::Array* actions);
  /// first, then the arguments of the list up to a null.
  static gw::ActionInterval* applyWithVariableList(gw::FiniteTimeAction* first, va_list args);
};
struct KelSpawn {
  /// first and second together.
  static gw::ActionInterval* applyWithTwoActions(gw::FiniteTimeAction* first, gw::FiniteTimeAction* second);
  /// The actions together, up to the first null.
  template <class... A>
  static gw::ActionInterval* applySpawn(gw::FiniteTimeAction* first, A... rest) {
    return gw::Spawn::create(gw::detail::untilNull({first, static_cast<gw::FiniteTimeAction*>(rest)...}));
  }
  /// The actions of the array together.
  static gw::ActionInterval* applyWithArray(const gw::Array* actions);
  /// first and the arguments of the list up to a null, together.
  static gw::ActionInterval* applyWithVariableList(gw::FiniteTimeAction* first, va_list args);
};
struct KelRepeatForever {
  /// Repeat without end.
  static gw::Action* applyRepeatForever(gw::ActionInterval* action);
};
struct KelRepeat {
  /// Repeat `times` times.
  static gw::ActionInterval* applyRepeat(gw::FiniteTimeAction* action, unsigned times);
};

struct KelEaseBackIn {
  /// Back easing in (pulls back first).
  static gw::ActionInterval* applyAction(gw::ActionInterval* action);
};
struct KelEaseBackOut {
  /// Back easing out (overshoots, then settles).
  static gw::ActionInterval* applyAction(gw::ActionInterval* action);
};
struct KelEaseBackInOut {
  /// Back easing in and out.
  static gw::ActionInterval* applyAction(gw::ActionInterval* action);
};
struct KelEaseIn {
  /// Rate easing in: t^rate.
  static gw::ActionInterval* applyEaseIn(gw::ActionInterval* action, float rate);
};
struct KelEaseOut {
  /// Rate easing out: t^(1/rate).
  static gw::ActionInterval* applyEaseOut(gw::ActionInterval* action, float rate);
};
struct KelEaseInOut {
  /// Rate easing in and out.
  static gw::ActionInterval* applyEaseInOut(gw::ActionInterval* action, float rate);
};
struct KelEaseElastic {
  /// The plain elastic wrapper: the inner action keeps its linear timing.
  static gw::ActionInterval* applyEaseElastic(gw::ActionInterval* action, float period = 0.3f);
};
struct KelEaseElasticIn {
  /// Elastic easing in.
  static gw::ActionInterval* applyEaseElasticIn(gw::ActionInterval* action, float period = 0.3f);
};
struct KelEaseElasticOut {
  /// Elastic easing out.
  static gw::ActionInterval* applyEaseElasticOut(gw::ActionInterval* action, float period = 0.3f);
};
struct KelEaseElasticInOut {
  /// Elastic easing in and out.
  static gw::ActionInterval* applyEaseElasticInOut(gw::ActionInterval* action, float period = 0.45f);
};
struct KelEaseBounce {
  /// The plain bounce wrapper: the inner action keeps its linear timing.
  static gw::ActionInterval* applyEaseBounce(gw::ActionInterval* action);
};
struct KelEaseBounceIn {
  /// Bounce easing in.
  static gw::ActionInterval* applyEaseBounceIn(gw::ActionInterval* action);
};
struct KelEaseBounceOut {
  /// Bounce easing out.
  static gw::ActionInterval* applyEaseBounceOut(gw::ActionInterval* action);
};
struct KelEaseBounceInOut {
  /// Bounce easing in and out.
  static gw::ActionInterval* applyEaseBounceInOut(gw::ActionInterval* action);
};

struct KelCallFunc {
  /// Calls target->*selector() when reached.
  static gw::FiniteTimeAction* create(gw::Ref* target, gw::SEL_CallFunc selector);
};
struct KelCallFuncN {
  /// Calls target->*selector(node) with the running node.
  static gw::FiniteTimeAction* create(gw::Ref* target, gw::SEL_CallFuncN selector);
};
struct KelCallFuncND {
  /// Calls target->*selector(node, data) with the running node and the data pointer.
  static gw::FiniteTimeAction* create(gw::Ref* target, gw::SEL_CallFuncND selector, void* data);
};
struct KelAction {
  /// An empty action of no duration.
  static gw::FiniteTimeAction* create();
};
struct KelActionInterval {
  /// An empty interval action of the duration.
  static gw::ActionInterval* applyActionInterval(float duration);
};
