// The lock in front of the parents' page: it opens only after one finger has
// stayed on it for the whole hold time. A tap, a short press or a finger that
// slides off starts it over, so a young child does not get through by chance.
#pragma once

namespace grinwell {

class HoldGate {
 public:
  /// seconds: how long the finger has to stay.
  explicit HoldGate(float seconds) : seconds_(seconds) {}

  /// A finger went down on the lock (a second one changes nothing).
  void press() { holding_ = true; }
  /// The finger lifted or slid off: the hold starts over.
  void release() {
    holding_ = false;
    held_ = 0;
  }
  /// Time goes on; true exactly once, when a hold reaches the full time (the gate then starts over).
  bool advance(float dt);
  /// How far the current hold is, 0 to 1.
  float progress() const { return held_ >= seconds_ ? 1.0f : held_ / seconds_; }
  bool holding() const { return holding_; }

 private:
  float seconds_;
  float held_ = 0;
  bool holding_ = false;
};

}  // namespace grinwell
