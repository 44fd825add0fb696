// Scale and rotation actions: ScaleTo, ScaleBy, RotateTo, RotateBy.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include "engine/actions/action_interval.h"

namespace gw {

/// Scales to fixed factors.
class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float duration, float sx, float sy);
  /// A scale to `s` on both axes over `duration` seconds (autoreleased).
  static ScaleTo* create(float duration, float s);
  /// A scale to `sx` horizontally and `sy` vertically (autoreleased).
  static ScaleTo* create(float duration, float sx, float sy);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  ScaleTo* clone() const override;
  /// No reverse: null.
  ScaleTo* reverse() const override { return nullptr; }

 protected:
  float to_x_, to_y_;
  float start_x_ = 1, start_y_ = 1;
  float end_x_ = 1, end_y_ = 1;
};

/// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
 public:
  using ScaleTo::ScaleTo;
  /// A scale by `s` on both axes (autoreleased).
  static ScaleBy* create(float duration, float s);
  /// A scale by `sx`, `sy` (autoreleased).
  static ScaleBy* create(float duration, float sx, float sy);

  void startWithTarget(Node* target) override;
  /// A fresh copy (autoreleased).
  ScaleBy* clone() const override;
  /// A scale by the inverse factors (autoreleased).
  ScaleBy* reverse() const override;
};

/// Turns to an absolute angle the short way: the turn is folded into (−180, 180]
/// and the node ends exactly on the requested angle.
class RotateTo : public ActionInterval {
 public:
  RotateTo(float duration, float angle);
  /// A turn to `angle` degrees over `duration` seconds (autoreleased).
  static RotateTo* create(float duration, float angle);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  RotateTo* clone() const override;
  /// No reverse: null.
  RotateTo* reverse() const override { return nullptr; }

  /// `degrees` folded into (−180, 180].
  static float foldAngle(float degrees);

 private:
  float to_;
  float turn_ = 0;
};

/// Turns by an angle from where the node is when it starts.
class RotateBy : public ActionInterval {
 public:
  RotateBy(float duration, float angle);
  /// A turn by `angle` degrees over `duration` seconds (autoreleased).
  static RotateBy* create(float duration, float angle);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  RotateBy* clone() const override;
  /// A turn by −angle (autoreleased).
  RotateBy* reverse() const override;

 private:
  float angle_;
  float start_ = 0;
  float end_ = 0;
};

}  // namespace gw
