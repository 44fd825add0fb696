/*
 * Default action: keeps its node until stopped, reports itself done and ignores time steps.
 */
#include "engine/actions/action.h"

namespace gw {

void Action::startWithTarget(Node* target) { target_ = original_target_ = target; }
void Action::stop() { target_ = nullptr; }
bool Action::isDone() const { return true; }
void Action::step(float) {}
void Action::update(float) {}

}  // namespace gw
