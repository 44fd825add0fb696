// Instant actions: done in the step they first get. Hide, Show,
// ToggleVisibility, Place, RemoveSelf.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace gw {

/// An action with no duration; the base does nothing and is its own reverse.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant() = default;
  /// An instant action that does nothing (autoreleased).
  static ActionInstant* create();

  /// Applies update(1).
  void step(float dt) override;
  /// Done once it has been applied.
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  ActionInstant* clone() const override;
  /// A fresh copy (autoreleased): doing nothing backwards is doing nothing.
  ActionInstant* reverse() const override;

 protected:
  bool done_ = false;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
 public:
  /// An action that hides the node (autoreleased).
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
  /// A Show (autoreleased).
  ActionInstant* reverse() const override;
};

/// Makes the node visible.
class Show : public ActionInstant {
 public:
  /// An action that shows the node (autoreleased).
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
  /// A Hide (autoreleased).
  ActionInstant* reverse() const override;
};

/// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
 public:
  /// An action that flips the node's visibility (autoreleased).
  static ToggleVisibility* create();
  void update(float t) override;
  ToggleVisibility* clone() const override;
  /// Another toggle (autoreleased).
  ToggleVisibility* reverse() const override;
};

/// Puts the node at a point.
class Place : public ActionInstant {
 public:
  explicit Place(Vec2 position) : position_(position) {}
  /// Places the node at `position` (autoreleased).
  static Place* create(Vec2 position);
  void update(float t) override;
  Place* clone() const override;
  /// No reverse: null.
  Place* reverse() const override { return nullptr; }

 private:
  Vec2 position_;
};

/// Removes the node from its parent (with cleanup, which also ends this action).
class RemoveSelf : public ActionInstant {
 public:
  /// An action that removes the node (autoreleased).
  static RemoveSelf* create();
  void update(float t) override;
  RemoveSelf* clone() const override;
  /// No reverse: null.
  RemoveSelf* reverse() const override { return nullptr; }
};

}  // namespace gw
