/*
 * Keeps a list of entries that update() steps in order, and a second list for actions added during
 * that walk. Removing an action marks its entry dead, stops it and gives up the manager's
 * reference; sweep() later erases dead entries and appends the waiting ones. While updating_ is
 * set the other methods leave sweeping to update(), so its indexes stay valid.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"

namespace gw {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  // Dead entries gave up their reference in kill(), so only live ones are released here; stop() is
  // not called.
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (!e.dead) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // Must come before the loop below: kill() releases the old entry's reference, and if that were
  // the last one, a restarted action would be destroyed before it starts.
  action->retain();
  // One action object runs once: running it again restarts it on the new target
  // instead of stepping it twice per frame.
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (!e.dead && e.action == action) kill(e);
  bool target_paused = paused || std::find(paused_targets_.begin(), paused_targets_.end(), target) !=
                                     paused_targets_.end();
  Entry entry{target, action, target_paused};
  action->startWithTarget(target);
  (updating_ ? added_ : entries_).push_back(entry);
}

void ActionManager::kill(Entry& e) {
  if (e.dead) return;
  // Marked first, so a stop() that comes back to remove the same action finds no live entry to
  // release twice.
  e.dead = true;
  needs_sweep_ = true;
  // Copied out because stop() may add an action, and a growing vector would leave e dangling.
  Action* action = e.action;
  if (action->target()) action->stop();
  action->release();
}

void ActionManager::removeAction(Action* action) {
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (!e.dead && e.action == action) {
        kill(e);
        break;
      }
  if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (!e.dead && e.target == target && e.action->tag() == tag) {
        kill(e);
        if (!updating_) sweep();
        return;
      }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  // kill() may run stop() code that adds entries; walk by index.
  for (auto* list : {&entries_, &added_})
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].target == target) kill((*list)[i]);
  std::erase(paused_targets_, target);
  if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  for (auto* list : {&entries_, &added_})
    for (const Entry& e : *list)
      if (!e.dead && e.target == target && e.action->tag() == tag) return e.action;
  return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const {
  unsigned n = 0;
  for (auto* list : {&entries_, &added_})
    for (const Entry& e : *list) n += !e.dead && e.target == target;
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  // Remembered per target, so that actions added later start paused too.
  if (std::find(paused_targets_.begin(), paused_targets_.end(), target) == paused_targets_.end())
    paused_targets_.push_back(target);
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  std::erase(paused_targets_, target);
  for (auto* list : {&entries_, &added_})
    for (Entry& e : *list)
      if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
  updating_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead || entries_[i].paused) continue;
    Action* action = entries_[i].action;
    action->retain();  // its own callbacks may remove it
    action->step(dt);
    // entries_ is not resized while updating, so the reference is still valid.
    Entry& e = entries_[i];
    // The step may have removed or restarted this action, and then its entry is already dead. A
    // restarted one waits in added_ and gets its first step in the next update.
    if (!e.dead && action->isDone()) kill(e);
    action->release();
  }
  updating_ = false;
  sweep();
}

void ActionManager::sweep() {
  if (needs_sweep_) {
    // Dead entries go before the merge, so an action added and removed within one update never
    // reaches entries_.
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    std::erase_if(added_, [](const Entry& e) { return e.dead; });
    needs_sweep_ = false;
  }
  entries_.insert(entries_.end(), added_.begin(), added_.end());
  added_.clear();
}

}  // namespace gw
