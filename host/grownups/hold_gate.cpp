#include "host/grownups/hold_gate.h"

namespace grinwell {

bool HoldGate::advance(float dt) {
  if (!holding_ || dt <= 0) return false;
  held_ += dt;
  // Frame times do not add up exactly: a hold within a millisecond of the full time counts.
  if (held_ + 1e-3f < seconds_) return false;
  release();
  return true;
}

}  // namespace grinwell
