// The action vocabulary of every scene, over the toolkit's action
// shorthands: points as vectors, sequences as lists, calls as lambdas. Every
// call builds a new autoreleased action; nothing runs until it is handed to a
// node with run(). Durations in seconds, points in engine units, angles in degrees.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"

namespace gw {
class Node;
}  // namespace gw

namespace moves {

/// An action that takes time (can be eased and repeated).
using Act = gw::ActionInterval*;
/// Any step of a sequence (instant calls included).
using Step = gw::FiniteTimeAction*;

Act moveTo(float duration, gw::Vec2 to);
/// Moves by the offset over duration.
Act moveBy(float duration, gw::Vec2 by);
Act scaleTo(float duration, float s);
Act scaleTo(float duration, float sx, float sy);
Act rotateTo(float duration, float degrees);
/// Turns by degrees (clockwise) over duration.
Act rotateBy(float duration, float degrees);
Act jumpTo(float duration, gw::Vec2 to, float height, int jumps);
/// Jumps by the offset, `jumps` times `height` high, over duration.
Act jumpBy(float duration, gw::Vec2 by, float height, int jumps);
Act delay(float duration);
Act fadeIn(float duration);
Act fadeOut(float duration);
/// Runs fn when reached.
Step call(std::function<void()> fn);
/// Makes the node visible when reached.
Step show();
/// Makes the node invisible when reached.
Step hide();
/// A fresh copy of the action, to run again while the original is kept.
Act copy(Act original);
/// The actions one after another.
Act sequence(std::initializer_list<Step> actions);
/// The actions together, as long as the longest.
Act spawn(std::initializer_list<Step> actions);
/// Frames shown in turn, `delay` seconds each, played once; the last one stays.
Act frames(const std::vector<std::string>& files, float delay);

Act easeBackIn(Act inner);
Act easeBackOut(Act inner);
Act easeBackInOut(Act inner);
Act easeBounce(Act inner);  // timing stays linear
Act easeBounceIn(Act inner);
Act easeBounceOut(Act inner);

/// The action repeated without end.
gw::Action* forever(Act inner);
/// Runs the action on the node; returns it.
gw::Action* run(gw::Node* node, gw::Action* action);
/// Runs one of the toolkit's canned effects (ActionEffects, toolkit/KelActionEffects.h) on the node
/// after `delay`, each of its steps over `duration`.
void effect(gw::Node* node, int which, float duration = 0, float delay = 0);

}  // namespace moves
