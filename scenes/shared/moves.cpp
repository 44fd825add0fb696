/*
 * Thin wrappers that turn vectors, lists and lambdas into the argument forms the toolkit and
 * engine factories take. Timed moves, fades and eases go to the Kel classes; calls, visibility,
 * sequences, spawns and frame animations go straight to the engine. The functions keep no state:
 * an action is built, perhaps wrapped in an ease or a sequence, and starts when run gives it to a
 * node.
 */
#include "scenes/shared/moves.h"

#include "engine/actions/action_instant.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "engine/nodes/node.h"
#include "toolkit/KelActionEffects.h"
#include "toolkit/KelActions.h"

namespace moves {

Act moveTo(float duration, gw::Vec2 to) {
  return KelMoveTo::applyMove(duration, to.x, to.y);
}
Act moveBy(float duration, gw::Vec2 by) {
  return KelMoveBy::applyMove(duration, by.x, by.y);
}
Act scaleTo(float duration, float s) {
  return KelScaleTo::applyScale(duration, s);
}
Act scaleTo(float duration, float sx, float sy) {
  return KelScaleTo::applyScale(duration, sx, sy);
}
Act rotateTo(float duration, float degrees) {
  return KelRotateTo::applyRotate(duration, degrees);
}
Act rotateBy(float duration, float degrees) {
  return KelRotateBy::applyRotate(duration, degrees);
}
Act jumpTo(float duration, gw::Vec2 to, float height, int jumps) {
  return KelJumpTo::applyJump(duration, to.x, to.y, height, jumps);
}
Act jumpBy(float duration, gw::Vec2 by, float height, int jumps) {
  return KelJumpBy::applyJump(duration, by.x, by.y, height, jumps);
}
Act delay(float duration) {
  return KelDelayTime::applyDelayTime(duration);
}
Act fadeIn(float duration) {
  return KelFadeIn::applyFadeIn(duration);
}
Act fadeOut(float duration) {
  return KelFadeOut::applyFadeOut(duration);
}
// The function is kept in the action and called later, so whatever it captures by pointer or
// reference must still be alive when the step is reached.
Step call(std::function<void()> fn) {
  return gw::CallFunc::create(std::move(fn));
}
Step show() {
  return gw::Show::create();
}
Step hide() {
  return gw::Hide::create();
}
// Null gives null, so an optional action can be copied without a test first.
Act copy(Act original) {
  return original ? static_cast<Act>(original->clone()) : nullptr;
}
Act sequence(std::initializer_list<Step> actions) {
  return gw::Sequence::create(std::vector<Step>(actions));
}

Act spawn(std::initializer_list<Step> actions) {
  return gw::Spawn::create(std::vector<Step>(actions));
}

// The whole run lasts the number of files times delay: 4 files at 0.1 take 0.4 seconds.
Act frames(const std::vector<std::string>& files, float delay) {
  return gw::Animate::create(gw::Animation::createWithImageFiles(files, delay));
}

Act easeBackIn(Act inner) {
  return KelEaseBackIn::applyAction(inner);
}
Act easeBackOut(Act inner) {
  return KelEaseBackOut::applyAction(inner);
}
Act easeBackInOut(Act inner) {
  return KelEaseBackInOut::applyAction(inner);
}
Act easeBounce(Act inner) {
  return KelEaseBounce::applyEaseBounce(inner);
}
Act easeBounceIn(Act inner) {
  return KelEaseBounceIn::applyEaseBounceIn(inner);
}
Act easeBounceOut(Act inner) {
  return KelEaseBounceOut::applyEaseBounceOut(inner);
}

// Returns a plain Action, not an Act, so the compiler refuses an endless action inside sequence,
// spawn or an ease.
gw::Action* forever(Act inner) {
  return KelRepeatForever::applyRepeatForever(inner);
}

gw::Action* run(gw::Node* node, gw::Action* action) {
  if (!node || !action) return nullptr;
  return node->runAction(action);
}

void effect(gw::Node* node, int which, float duration, float delay) {
  KelActionEffects::KelEntryAction(node, duration, delay, which);
}

}  // namespace moves
