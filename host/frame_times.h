// When each frame of a run ended, for the benches that time the game from outside: one line a frame, the
// steady clock's reading in nanoseconds (CLOCK_MONOTONIC on Linux, the clock every process shares).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grinwell {

class FrameTimes {
 public:
  /// Notes that a frame has ended now (its GPU work finished, in headless runs).
  void frameEnded();
  /// Writes every noted time to path; false after an error line.
  bool write(const std::string& path) const;

 private:
  std::vector<int64_t> ends_;
};

}  // namespace grinwell
