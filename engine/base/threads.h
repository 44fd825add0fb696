// Whether this build can start threads of its own: a browser build without
// pthreads cannot, so the work meant for a worker runs on the calling thread.
// And how many cores the process may run on, which is fewer than the
// machine's when it is pinned to some (taskset, a container's CPU set).
#pragma once

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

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

/// Work behind the frame (the picture writer) runs at a lower priority: it takes the time the frame
/// thread and the GPU's threads leave, so the game keeps its pace meanwhile.
inline void lowerThisThreadsPriority() {
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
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
