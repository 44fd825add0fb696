// Whether this build can start threads of its own: a browser build without
// pthreads cannot, so the work meant for a worker runs on the calling thread.
// And how many cores the process may run on, which is fewer than the
// machine's when it is pinned to some (taskset, a container's CPU set). And
// how workers behind the frame are scheduled, and named.
#pragma once

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <thread>

namespace gw {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kCanStartThreads = false;
#else
inline constexpr bool kCanStartThreads = true;
#endif

/// The cores this process may run on (at least 1).
inline int usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? int(cores) : 1;
}

/// Work behind the frame (prefetches, the picture writer) at the given niceness, and with a short time
/// slice: a rasteriser thread that wakes on its core then takes it within a tenth of a millisecond instead
/// of waiting for the worker's whole slice. Kernels that do not take a slice from the asker ignore it.
inline void scheduleBehindTheFrame(int nice) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  struct {  // the kernel's sched_attr
    uint32_t size, sched_policy;
    uint64_t sched_flags;
    int32_t sched_nice;
    uint32_t sched_priority;
    uint64_t sched_runtime, sched_deadline, sched_period;
    uint32_t util_min, util_max;
  } attr{};
  attr.size = sizeof attr;
  attr.sched_policy = SCHED_OTHER;
  attr.sched_nice = nice;
  attr.sched_runtime = 100'000;  // nanoseconds
  if (syscall(SYS_sched_setattr, 0, &attr, 0) != 0)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
#else
  (void)nice;
#endif
}

/// Names the calling thread (15 characters at most) so profilers and debuggers tell the workers apart.
inline void nameThisThread(const char* name) {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), name);
#else
  (void)name;
#endif
}

}  // namespace gw
