#include "host/touch_input.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/director.h"

namespace grinwell {

namespace {
// A finger is always on the view: points off it (a script's parking places, a mouse dragged out of the
// window) come in on its edge, so no handler sees a distance larger than the view. NaN lands on 0.
gw::Vec2 toGL(gw::Vec2 view_point) {
  gw::Director& director = gw::Director::get();
  gw::Size view = director.viewSize();
  gw::Vec2 on{std::fmin(std::fmax(view_point.x, 0.0f), std::max(view.width, 0.0f)),
              std::fmin(std::fmax(view_point.y, 0.0f), std::max(view.height, 0.0f))};
  return director.convertToGL(on);
}
}  // namespace

TouchInput::~TouchInput() = default;

void TouchInput::send(gw::TouchPhase phase, gw::Touch* touch) {
  one_.assign(1, touch);
  gw::Director::get().touchDispatcher().dispatch(phase, one_);
  one_.clear();
}

bool TouchInput::down(int finger, gw::Vec2 view_point) {
  if (isDown(finger)) return false;
  gw::RefPtr<gw::Touch> touch = gw::makeAutoreleased<gw::Touch>(finger, toGL(view_point));
  touches_[finger] = touch;
  send(gw::TouchPhase::kBegan, touch.get());
  return true;
}

bool TouchInput::move(int finger, gw::Vec2 view_point) {
  auto it = touches_.find(finger);
  if (it == touches_.end()) return false;
  gw::RefPtr<gw::Touch> touch = it->second;
  touch->moveTo(toGL(view_point));
  send(gw::TouchPhase::kMoved, touch.get());
  return true;
}

bool TouchInput::up(int finger, gw::Vec2 view_point) {
  auto it = touches_.find(finger);
  if (it == touches_.end()) return false;
  gw::RefPtr<gw::Touch> touch = it->second;
  touches_.erase(it);
  gw::Vec2 at = toGL(view_point);
  if (!(at == touch->location())) touch->moveTo(at);
  send(gw::TouchPhase::kEnded, touch.get());
  return true;
}

void TouchInput::cancelAll() {
  std::map<int, gw::RefPtr<gw::Touch>> old;
  old.swap(touches_);
  for (auto& [finger, touch] : old) send(gw::TouchPhase::kCancelled, touch.get());
}

int TouchInput::freeFinger(int from) const {
  int id = from;
  while (isDown(id)) ++id;
  return id;
}

}  // namespace grinwell
