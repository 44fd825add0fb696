// Drawing preparer: the studio's picture encoded as a PNG and written to a
// temporary of its own in the drawings folder while the child has stopped, on
// a thread of its own, so keeping it on the way out only claims a file made
// already (encoding the whole picture takes far longer than a frame, and
// flushing a file to the disk may too). What was prepared names the draw
// state it shows; a drawing that changed since is not taken from here, and a
// temporary nobody took is removed. Builds that cannot start threads prepare
// nothing: the picture is written when it is kept.
#pragma once

#include <cstdint>
#include <future>
#include <string>

#include "engine/render/image.h"

namespace studio {

class DrawingPreparer {
 public:
  /// Whether this build prepares at all.
  static bool prepares();
  DrawingPreparer() = default;
  DrawingPreparer(const DrawingPreparer&) = delete;
  DrawingPreparer& operator=(const DrawingPreparer&) = delete;
  /// Waits for the work under way and removes a temporary nobody took.
  ~DrawingPreparer();

  /// Whether work is under way.
  bool busy() const;
  /// Starts writing the pixels, the picture of draw state `state`, as a PNG temporary in folder (named after
  /// `name`), in place of what was prepared before (waiting for work under way).
  void prepare(uint64_t state, gw::Image pixels, std::string folder, std::string name);
  /// Whether the picture of `state` is prepared or being prepared.
  bool holds(uint64_t state) const { return held_ && state_ == state; }
  /// The temporary holding the picture of `state`, whole and flushed, waiting for it to be written; the
  /// caller moves it into place or removes it. Empty when another state (or none) was prepared or writing
  /// failed. What was prepared is given up either way.
  std::string take(uint64_t state);

 private:
  /// Removes the temporary of the work before, once it is done, if nobody took it.
  void dropDone();

  uint64_t state_ = 0;
  bool held_ = false;
  std::future<std::string> temp_;
};

}  // namespace studio
