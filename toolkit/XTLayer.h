// XTLayer: a layer that turns raw all-at-once touches into gestures (tap,
// double tap, long tap, swipe) and forwards the raw touches to point- and
// set-based callbacks. Subclasses override the xt* callbacks (all empty by
// default) and must not override touchesBegan/Moved/Ended again.
//
// Points are in this layer's node space. Only the first touch of each set is
// looked at. Timing uses the engine clock (gw::clockMillis), so headless runs
// are exact. A subclass that overrides one form of an overloaded callback
// should add `using XTLayer::xtTouchesBegan;` (etc.) to keep the other visible.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/nodes/layer.h"

enum XTTouchDirection {
  XTTouchDirectionRight = 0,
  XTTouchDirectionLeft = 1,
  XTTouchDirectionDown = 2,
  XTTouchDirectionUp = 3,
};

class XTLayer : public gw::Layer {
 public:
  XTLayer() = default;
  const char* kindName() const override { return "XTLayer"; }

  /// Raw touch set, after the point form of touch began.
  virtual void xtTouchesBegan(const gw::TouchSet&) {}
  /// Raw touch set, after the point form of touch moved.
  virtual void xtTouchesMoved(const gw::TouchSet&) {}
  /// Raw touch set, last of everything a touch end calls.
  virtual void xtTouchesEnded(const gw::TouchSet&) {}
  /// Where a touch began (called first).
  virtual void xtTouchesBegan(gw::Vec2) {}
  /// Where a touch moved to (called first).
  virtual void xtTouchesMoved(gw::Vec2) {}
  /// Where a touch ended, after any swipe or long tap.
  virtual void xtTouchesEnded(gw::Vec2) {}
  /// A single unmoved tap, reported double-tap time after it ended.
  virtual void xtTapGesture(gw::Vec2) {}
  /// Two taps in a series, at the second's end point, double-tap time after the first.
  virtual void xtDoubleTapGesture(gw::Vec2) {}
  /// A touch that lasted long-tap time or more and was no swipe.
  virtual void xtLongTapGesture(gw::Vec2) {}
  /// A quick stroke: direction, distance along the dominant axis, speed in units per millisecond.
  virtual void xtSwipeGesture(XTTouchDirection, float, float) {}

  void touchesBegan(const gw::TouchSet& touches) final;
  void touchesMoved(const gw::TouchSet& touches) final;
  void touchesEnded(const gw::TouchSet& touches) final;

  /// Direction of the last swipe.
  XTTouchDirection swipeDirection() const { return swipe_direction_; }
  /// Taps counted in the current series.
  int tapCount() const { return tap_count_; }
  gw::Vec2 beginPoint() const { return begin_point_; }
  gw::Vec2 movedPoint() const { return moved_point_; }
  gw::Vec2 endPoint() const { return end_point_; }

 protected:
  ~XTLayer() override = default;

  XTTouchDirection swipe_direction_ = XTTouchDirectionRight;
  float swipe_minimum_ = 30;        // percent of the window along the dominant axis
  float swipe_maximum_time_ = 500;  // ms
  float long_tap_time_ = 2000;      // ms
  float double_tap_time_ = 250;     // ms
  gw::Vec2 begin_point_;
  gw::Vec2 moved_point_;
  gw::Vec2 end_point_;
  bool moved_ = false;
  int64_t touch_time_ = 0;
  int tap_count_ = 0;

 private:
  gw::Vec2 locationOf(const gw::TouchSet& touches) const;
  void tapHandler(float dt);
};
