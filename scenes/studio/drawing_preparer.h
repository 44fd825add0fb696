// Drawing preparer: the studio's picture encoded as a PNG while the child has
// stopped, on a thread of its own, so keeping it on the way out only writes
// bytes made already (encoding the whole picture takes far longer than a
// frame). What was prepared names the draw state it shows; a drawing that
// changed since is not taken from here. Builds that cannot start threads
// prepare nothing: the picture is encoded when it is kept.
#pragma once

#include <cstdint>
#include <future>
#include <vector>

#include "engine/render/image.h"

namespace studio {

class DrawingPreparer {
 public:
  /// Whether this build prepares at all.
  static bool prepares();
  DrawingPreparer() = default;
  DrawingPreparer(const DrawingPreparer&) = delete;
  DrawingPreparer& operator=(const DrawingPreparer&) = delete;
  /// Waits for an encoding under way.
  ~DrawingPreparer();

  /// Whether an encoding is under way.
  bool busy() const;
  /// Starts encoding the pixels, the picture of draw state `state`, in place of what was prepared before
  /// (waiting for an encoding under way).
  void prepare(uint64_t state, gw::Image pixels);
  /// Whether the picture of `state` is prepared or being prepared.
  bool holds(uint64_t state) const { return held_ && state_ == state; }
  /// The PNG bytes of `state`, waiting for their encoding to end; empty when another state (or none) was
  /// prepared or its encoding failed. What was prepared is given up either way.
  std::vector<uint8_t> take(uint64_t state);

 private:
  uint64_t state_ = 0;
  bool held_ = false;
  std::future<std::vector<uint8_t>> bytes_;
};

}  // namespace studio
