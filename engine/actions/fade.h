// Opacity and colour actions: FadeTo, FadeIn, FadeOut, TintTo, TintBy.
//
// They go through Node::setOpacity / setColor (virtual), so nodes that pass
// opacity on (menus, menu items) do so under actions too. Values are clamped to
// 0-255 and rounded, so an easing that overshoots cannot wrap around.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include <cstdint>

#include "engine/actions/action_interval.h"
#include "engine/base/color.h"

namespace gw {

/// Fades from the node's opacity when it starts to a fixed one.
class FadeTo : public ActionInterval {
 public:
  FadeTo(float duration, uint8_t opacity);
  /// A fade to `opacity` (0-255) over `duration` seconds (autoreleased).
  static FadeTo* create(float duration, uint8_t opacity);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  FadeTo* clone() const override;
  /// No reverse: null.
  FadeTo* reverse() const override { return nullptr; }

 protected:
  uint8_t to_;
  float from_ = 255;
};

/// Fades to full opacity (255) from where the node is.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
  /// A fade to 255 over `duration` seconds (autoreleased).
  static FadeIn* create(float duration);
  /// A fresh copy (autoreleased).
  FadeIn* clone() const override;
  /// A FadeOut of the same length (autoreleased).
  FadeTo* reverse() const override;
};

/// Fades to transparent (0) from where the node is.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
  /// A fade to 0 over `duration` seconds (autoreleased).
  static FadeOut* create(float duration);
  /// A fresh copy (autoreleased).
  FadeOut* clone() const override;
  /// A FadeIn of the same length (autoreleased).
  FadeTo* reverse() const override;
};

/// Tints from the node's colour when it starts to a fixed colour.
class TintTo : public ActionInterval {
 public:
  TintTo(float duration, Color3B color);
  /// A tint to (r, g, b) over `duration` seconds (autoreleased).
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  /// A fresh copy (autoreleased).
  TintTo* clone() const override;
  /// No reverse: null.
  TintTo* reverse() const override { return nullptr; }

 protected:
  Color3B to_;
  float from_[3] = {255, 255, 255};
  float end_[3] = {255, 255, 255};
};

/// Adds signed amounts to each channel of the node's colour.
class TintBy : public TintTo {
 public:
  TintBy(float duration, int16_t dr, int16_t dg, int16_t db);
  /// A tint by (dr, dg, db) over `duration` seconds (autoreleased).
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);

  void startWithTarget(Node* target) override;
  /// A fresh copy (autoreleased).
  TintBy* clone() const override;
  /// A tint by the negated amounts (autoreleased).
  TintBy* reverse() const override;

 private:
  int16_t delta_[3];
};

}  // namespace gw
