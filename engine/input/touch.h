// A finger on the screen, in engine coordinates (design space, y up).
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace gw {

class Touch : public Ref {
 public:
  explicit Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

  /// Finger id (the mouse is finger 0).
  int id() const { return id_; }
  Vec2 location() const { return location_; }
  Vec2 previousLocation() const { return previous_; }
  Vec2 startLocation() const { return start_; }
  /// Moves the touch; the old location becomes the previous one.
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_, previous_, start_;
};

}  // namespace gw
