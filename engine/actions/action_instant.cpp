/*
 * Applies a single change to a node and is then done. A direct step() goes through update(1),
 * while composites call update() themselves, so each update() sets done_ on its own. The flag is
 * set before the node is touched, because the change may end the action.
 */
#include "engine/actions/action_instant.h"

#include "engine/nodes/node.h"

namespace gw {

ActionInstant* ActionInstant::create() {
  return makeAutoreleased<ActionInstant>();
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Cleared at each start so that one object can run many times, as under Repeat.
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;  // before update: the update may end this action and its node
  update(1);
}

void ActionInstant::update(float) {
  done_ = true;
}
ActionInstant* ActionInstant::clone() const {
  return create();
}
ActionInstant* ActionInstant::reverse() const {
  return create();
}

Hide* Hide::create() {
  return makeAutoreleased<Hide>();
}
void Hide::update(float) {
  done_ = true;
  // The target is null before a start and after stop(), and then nothing is changed.
  if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const {
  return create();
}
ActionInstant* Hide::reverse() const {
  return Show::create();
}

Show* Show::create() {
  return makeAutoreleased<Show>();
}
void Show::update(float) {
  done_ = true;
  if (target_) target_->setVisible(true);
}
Show* Show::clone() const {
  return create();
}
ActionInstant* Show::reverse() const {
  return Hide::create();
}

ToggleVisibility* ToggleVisibility::create() {
  return makeAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
  done_ = true;
  // Works from the state at that moment, so a second toggle undoes the first; that is why the
  // reverse is simply another toggle.
  if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
  return create();
}
ToggleVisibility* ToggleVisibility::reverse() const {
  return create();
}

Place* Place::create(Vec2 position) {
  return makeAutoreleased<Place>(position);
}
void Place::update(float) {
  done_ = true;
  if (target_) target_->setPosition(position_);
}
Place* Place::clone() const {
  return create(position_);
}

RemoveSelf* RemoveSelf::create() {
  return makeAutoreleased<RemoveSelf>();
}
void RemoveSelf::update(float) {
  done_ = true;
  // Kept as the last statement: the cleanup ends this action too, so no member should be used
  // after it.
  if (target_) target_->removeFromParent(true);
}
RemoveSelf* RemoveSelf::clone() const {
  return create();
}

}  // namespace gw
