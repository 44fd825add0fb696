// Actions: values that change a node over time. The action manager steps every
// running action once per frame; an action is run on one node at a time.
//
// Interval actions: the first step after running applies t = 0, later steps
// t = min(1, elapsed / duration); a zero duration completes on the first step.
// Stopping an action leaves the node as it is.
#pragma once

#include "engine/base/ref.h"

namespace gw {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// Called once when the action starts on a node.
  virtual void startWithTarget(Node* target);
  /// Called when the action finishes or is stopped; afterwards the target is null.
  virtual void stop();
  /// Whether the action has finished.
  virtual bool isDone() const;
  /// Advances by dt seconds (the action manager calls this every frame).
  virtual void step(float dt);
  /// Applies progress t in [0, 1].
  virtual void update(float t);
  /// A fresh copy in the state before running.
  virtual Action* clone() const = 0;

  Node* target() const { return target_; }
  Node* originalTarget() const { return original_target_; }
  void setTarget(Node* target) { target_ = target; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* original_target_ = nullptr;
  int tag_ = kInvalidTag;
};

/// An action with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
 public:
  float duration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  FiniteTimeAction* clone() const override = 0;
  /// The action played backwards, or null when it has no reverse.
  virtual FiniteTimeAction* reverse() const { return nullptr; }

 protected:
  float duration_ = 0;
};

}  // namespace gw
