// WorkPacer: keeps a worker behind the frame to a share of a core. The
// worker calls step() between small pieces of its work; once it has spent a
// burst of its own CPU time, step() rests for a while. A worker that runs
// without rests takes a core whole for as long as it runs, and the GPU's
// threads then fill the frame on the other cores alone: one long frame. In
// short bursts the same work spreads thinly over several frames. hurry()
// drops the rests, for work the frame thread is waiting for.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace gw {

class WorkPacer {
 public:
  /// Works `burst` of the calling thread's CPU time, then rests for `rest`, over and over.
  explicit WorkPacer(std::chrono::microseconds burst = std::chrono::microseconds(1000),
                     std::chrono::microseconds rest = std::chrono::microseconds(1000));

  /// Call between small pieces of work on the worker: rests when the burst is spent (not when hurried).
  void step();
  /// From any thread: no more rests, and a rest under way ends at once.
  void hurry();
  /// Whether hurry() was called.
  bool hurried() const { return hurried_.load(std::memory_order_relaxed); }

 private:
  std::chrono::nanoseconds burst_, rest_;
  std::chrono::nanoseconds burst_start_{-1};  // the worker's CPU time when this burst began
  std::atomic<bool> hurried_{false};
  std::mutex mutex_;  // for the rests' wake-up
  std::condition_variable wake_;
};

}  // namespace gw
