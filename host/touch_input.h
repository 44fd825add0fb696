// Fingers on the view → engine touches. Each finger keeps one gw::Touch from
// down to up (current, previous and start locations); locations arrive in view
// pixels (y down), are clamped onto the view, and go through the director's
// view → GL conversion before the touch dispatcher sees them.
#pragma once

#include <map>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"

namespace grinwell {

class TouchInput {
 public:
  TouchInput() = default;
  ~TouchInput();
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  /// A finger goes down at a view point; false when that finger is down already.
  bool down(int finger, gw::Vec2 view_point);
  /// A finger moves; false when it is not down.
  bool move(int finger, gw::Vec2 view_point);
  /// A finger lifts; false when it is not down.
  bool up(int finger, gw::Vec2 view_point);
  /// Cancels every finger that is down.
  void cancelAll();
  /// Forgets every finger without telling anyone (the tree is going away).
  void dropAll() { touches_.clear(); }
  /// Whether the finger is down.
  bool isDown(int finger) const { return touches_.count(finger) > 0; }
  /// The lowest finger id at or above `from` that is not down.
  int freeFinger(int from) const;

 private:
  void send(gw::TouchPhase phase, gw::Touch* touch);

  std::map<int, gw::RefPtr<gw::Touch>> touches_;
  gw::TouchSet one_;  // reused single-touch set
};

}  // namespace grinwell
