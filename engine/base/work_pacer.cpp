/*
 * Paces a worker by comparing its clock with the start of its burst, then waiting on a condition
 * variable that hurry() can wake.
 */
#include "engine/base/work_pacer.h"

#if defined(__linux__)
#include <time.h>
#endif

namespace gw {

namespace {

/// The calling thread's CPU time; wall time where there is no such clock.
std::chrono::nanoseconds threadTime() {
#if defined(__linux__)
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

WorkPacer::WorkPacer(std::chrono::microseconds burst, std::chrono::microseconds rest)
    : burst_(burst), rest_(rest) {}

void WorkPacer::step() {
  if (hurried() || rest_.count() <= 0) return;
  std::chrono::nanoseconds now = threadTime();
  if (burst_start_.count() < 0) burst_start_ = now;
  if (now - burst_start_ < burst_) return;
  {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, rest_, [&] { return hurried(); });
  }
  // Read again after the rest, so that on the wall clock the rest is not counted as work.
  burst_start_ = threadTime();
}

void WorkPacer::hurry() {
  {
    // Holding the lock keeps the flag from changing between the waiter's check and its sleep,
    // which would lose the wake-up.
    std::lock_guard lock(mutex_);
    hurried_.store(true, std::memory_order_relaxed);
  }
  wake_.notify_all();
}

}  // namespace gw
