// Runs actions on their nodes. The manager retains running actions (not their
// nodes); a node removes its actions when it is cleaned up or destroyed.
// Actions added, removed or finished while updating are handled safely: a node
// destroyed by one of its own actions' callbacks is skipped from then on.
#pragma once

#include <vector>

namespace gw {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  /// Starts the action on the target (paused: waits for resumeTarget); a running action restarts.
  void addAction(Action* action, Node* target, bool paused);
  /// Stops and drops one action.
  void removeAction(Action* action);
  /// Stops and drops the first action of the target with the tag.
  void removeActionByTag(int tag, Node* target);
  /// Stops and drops every action of the target.
  void removeAllActionsFromTarget(Node* target);
  /// The first running action of the target with the tag, or null.
  Action* getActionByTag(int tag, Node* target) const;
  /// Number of actions running (or paused) on the target.
  unsigned numberOfRunningActionsInTarget(Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  /// Steps every action of every unpaused target by dt.
  void update(float dt);

 private:
  struct Entry {
    Node* target;
    Action* action;  // retained
    bool paused;
    bool dead = false;
  };
  void kill(Entry& entry);
  void sweep();

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  std::vector<Node*> paused_targets_;
  bool updating_ = false;
  bool needs_sweep_ = false;
};

}  // namespace gw
