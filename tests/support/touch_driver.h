// Feeds touches straight into the director's touch dispatcher (engine points,
// y up), one finger at a time, as the host does after converting view points.
#pragma once

#include <map>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/platform/director.h"

namespace gwtest {

class TouchDriver {
 public:
  /// Puts finger `id` down at p.
  void down(gw::Vec2 p, int id = 0) {
    gw::Touch* touch = new gw::Touch(id, p);
    touches_[id] = touch;
    touch->release();  // the map holds the one reference now
    send(gw::TouchPhase::kBegan, id);
  }
  /// Moves finger `id` to p.
  void move(gw::Vec2 p, int id = 0) {
    touches_[id]->moveTo(p);
    send(gw::TouchPhase::kMoved, id);
  }
  /// Lifts finger `id` at p.
  void up(gw::Vec2 p, int id = 0) {
    touches_[id]->moveTo(p);
    send(gw::TouchPhase::kEnded, id);
    touches_.erase(id);
  }
  /// Cancels finger `id`.
  void cancel(int id = 0) {
    send(gw::TouchPhase::kCancelled, id);
    touches_.erase(id);
  }

 private:
  void send(gw::TouchPhase phase, int id) {
    gw::TouchSet set{touches_[id].get()};
    gw::Director::get().touchDispatcher().dispatch(phase, set);
  }
  std::map<int, gw::RefPtr<gw::Touch>> touches_;
};

}  // namespace gwtest
