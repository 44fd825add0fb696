/*
 * Collects one steady-clock reading per frame in memory and writes them all out on request.
 */
#include "host/frame_times.h"

#include <chrono>
#include <fstream>

#include "engine/base/log.h"

namespace grinwell {

void FrameTimes::frameEnded() {
  ends_.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

bool FrameTimes::write(const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  for (int64_t end : ends_) out << end << '\n';
  // Flushing before the test brings out write errors, such as a full disk, that buffered text
  // would still hide.
  out.flush();
  if (!out) {
    gw::logError("--frame-times: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace grinwell
