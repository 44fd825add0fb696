/*
 * Finds the driver's threads by the names Linux lists under /proc/self/task and pins each to one
 * core this process may run on; on other platforms it does nothing.
 */
#include "engine/render/rasteriser_threads.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace gw {

int rasteriserCore(int thread_number, const std::vector<int>& usable_cores) {
  if (usable_cores.empty() || thread_number < 0) return -1;
  // With cores {2, 3, 6}, thread 1 gets core 3 and thread 4 gets 4 % 3 = 1, core 3 again.
  return usable_cores[size_t(thread_number) % usable_cores.size()];
}

void spreadRasteriserThreads() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &allowed)) cores.push_back(core);
  if (cores.size() < 2) return;
  static constexpr char kPrefix[] = "llvmpipe-";
  std::error_code ec;
  // If the folder cannot be opened, ec takes the error and the loop has no entries.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm_file(task.path() / "comm");
    std::string comm;
    if (!std::getline(comm_file, comm) || comm.rfind(kPrefix, 0) != 0) continue;
    char* end = nullptr;
    const long number = std::strtol(comm.c_str() + sizeof kPrefix - 1, &end, 10);
    const long tid = std::strtol(task.path().filename().c_str(), nullptr, 10);
    // end still at the start of the number means no digits followed the prefix.
    if (end == comm.c_str() + sizeof kPrefix - 1 || tid <= 0) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(rasteriserCore(int(number), cores), &one);
    sched_setaffinity(pid_t(tid), sizeof one, &one);  // a thread that ended meanwhile: nothing to do
  }
#endif
}

}  // namespace gw
