// Position actions: MoveTo, MoveBy, JumpTo, JumpBy.
//
// Each takes its start from the node's position when it starts and lands
// exactly on its end point at t = 1. Values of t outside [0, 1] (easing
// overshoot) extrapolate along the same path.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include "engine/actions/action_interval.h"
#include "engine/base/geometry.h"

namespace gw {

/// Moves by a fixed offset from where the node is when it starts.
class MoveBy : public ActionInterval {
 public:
  MoveBy(float duration, Vec2 delta);
  /// A move by `delta` over `duration` seconds (autoreleased).
  static MoveBy* create(float duration, Vec2 delta);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  MoveBy* clone() const override;
  /// A move by −delta (autoreleased).
  MoveBy* reverse() const override;

 protected:
  Vec2 delta_;
  Vec2 start_;
  Vec2 end_;
};

/// Moves to a point.
class MoveTo : public MoveBy {
 public:
  MoveTo(float duration, Vec2 position);
  /// A move to `position` over `duration` seconds (autoreleased).
  static MoveTo* create(float duration, Vec2 position);

  void startWithTarget(Node* target) override;
  /// A fresh copy (autoreleased).
  MoveTo* clone() const override;
  /// No reverse: null.
  MoveTo* reverse() const override { return nullptr; }

 private:
  Vec2 to_;
};

/// Hops by a fixed offset: `jumps` arcs of `height` on the way.
class JumpBy : public ActionInterval {
 public:
  JumpBy(float duration, Vec2 delta, float height, int jumps);
  /// A jump by `delta` in `jumps` hops of `height` over `duration` seconds (autoreleased).
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);

  void startWithTarget(Node* target) override;
  /// offset = (dx·t, dy·t + 4·height·frac·(1 − frac)), frac = fmod(t·jumps, 1).
  void update(float t) override;
  /// A fresh copy (autoreleased).
  JumpBy* clone() const override;
  /// A jump by −delta with the same hops (autoreleased).
  JumpBy* reverse() const override;

 protected:
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 start_;
  Vec2 end_;
};

/// Hops to a point.
class JumpTo : public JumpBy {
 public:
  JumpTo(float duration, Vec2 position, float height, int jumps);
  /// A jump to `position` in `jumps` hops of `height` over `duration` seconds (autoreleased).
  static JumpTo* create(float duration, Vec2 position, float height, int jumps);

  void startWithTarget(Node* target) override;
  /// A fresh copy (autoreleased).
  JumpTo* clone() const override;
  /// No reverse: null.
  JumpTo* reverse() const override { return nullptr; }

 private:
  Vec2 to_;
};

}  // namespace gw
