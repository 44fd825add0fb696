/*
 * Sorts each finished touch into swipe, long tap or tap by its distance and time. touchesBegan()
 * stores the start point and time that touchesEnded() measures against, so they must come in that
 * order. Taps are only counted there; tapHandler() reports them once the double-tap time is over.
 */
#include "toolkit/XTLayer.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"

gw::Vec2 XTLayer::locationOf(const gw::TouchSet& touches) const {
  return convertToNodeSpace(touches.front()->location());
}

void XTLayer::touchesBegan(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  moved_ = false;
  touch_time_ = gw::clockMillis();
  begin_point_ = locationOf(touches);
  xtTouchesBegan(begin_point_);
  xtTouchesBegan(touches);
}

void XTLayer::touchesMoved(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  moved_ = true;
  moved_point_ = locationOf(touches);
  xtTouchesMoved(moved_point_);
  xtTouchesMoved(touches);
}

void XTLayer::touchesEnded(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  // The clock is 32-bit milliseconds; only the difference matters.
  auto dt =
      static_cast<int32_t>(static_cast<uint32_t>(gw::clockMillis()) - static_cast<uint32_t>(touch_time_));
  end_point_ = locationOf(touches);
  float dx = begin_point_.x - end_point_.x;
  float dy = begin_point_.y - end_point_.y;
  gw::Size win = gw::Director::get().winSize();
  float adx = std::fabs(dx), ady = std::fabs(dy);

  // A stroke from x 100 to 400 in 300 ms, in a window 768 wide, covers 39 percent, above the
  // minimum of 30, and reports right at speed 1. Equal distances on both axes are never a swipe.
  if (adx > ady && adx / win.width * 100 > swipe_minimum_ && dt < swipe_maximum_time_) {
    swipe_direction_ = dx < 0 ? XTTouchDirectionRight : XTTouchDirectionLeft;
    xtSwipeGesture(swipe_direction_, adx, static_cast<float>(static_cast<double>(adx) / dt));
  } else if (adx < ady && ady / win.height * 100 > swipe_minimum_ && dt < swipe_maximum_time_) {
    swipe_direction_ = dy < 0 ? XTTouchDirectionUp : XTTouchDirectionDown;
    xtSwipeGesture(swipe_direction_, ady, static_cast<float>(static_cast<double>(ady) / dt));
  } else if (dt >= long_tap_time_) {
    xtLongTapGesture(end_point_);
  } else {
    // Only the first tap starts the timer, so later taps do not extend the series. The field is in
    // milliseconds and schedule takes seconds: 250 / 1000 = 0.25.
    if (tap_count_ == 0) schedule(schedule_selector(XTLayer::tapHandler), double_tap_time_ / 1000, 1, 0);
    ++tap_count_;
  }
  xtTouchesEnded(end_point_);
  xtTouchesEnded(touches);
}

// Unschedules itself first, as the timer was set to repeat. Three or more taps report nothing, and
// the count is cleared in each case.
void XTLayer::tapHandler(float) {
  unschedule(schedule_selector(XTLayer::tapHandler));
  if (tap_count_ == 1) {
    if (!moved_) xtTapGesture(end_point_);
  } else if (tap_count_ == 2) {
    xtDoubleTapGesture(end_point_);
  }
  tap_count_ = 0;
}
