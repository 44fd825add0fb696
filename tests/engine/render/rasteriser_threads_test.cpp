/*
 * Checks how software rasteriser threads are spread over processor cores. The first test covers
 * the choice of core by plain numbers; the second starts from a live GL renderer and reads the
 * real affinity of this process's threads from /proc.
 */
#include "engine/render/rasteriser_threads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/render_fixture.h"

namespace {

TEST(RasteriserThreads, EachThreadGetsTheNextUsableCoreRoundAgain) {
  const std::vector<int> cores = {2, 5, 9};
  const int expected[] = {2, 5, 9, 2, 5};
  // The index wraps round the list: thread 3 of three cores is back at core 2.
  for (int n = 0; n < 5; ++n) EXPECT_EQ(gw::rasteriserCore(n, cores), expected[n]) << n;
  EXPECT_EQ(gw::rasteriserCore(0, {}), -1);
  EXPECT_EQ(gw::rasteriserCore(-1, cores), -1);
}

class RasteriserThreadsTest : public gwtest::GlRenderTest {};

TEST_F(RasteriserThreadsTest, TheSoftwareRasterisersThreadsHaveACoreEach) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int usable = CPU_COUNT(&allowed);
  if (usable < 2) GTEST_SKIP() << "one core: nothing to spread";
  int threads = 0;
  std::set<int> cores;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm_file(task.path() / "comm");
    std::string comm;
    std::getline(comm_file, comm);
    if (comm.rfind("llvmpipe-", 0) != 0) continue;
    ++threads;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Each entry in the task directory is named by its thread id, which the affinity call accepts.
    ASSERT_EQ(sched_getaffinity(pid_t(std::atoi(task.path().filename().c_str())), sizeof set, &set), 0);
    EXPECT_EQ(CPU_COUNT(&set), 1) << comm;
    for (int core = 0; core < CPU_SETSIZE; ++core)
      if (CPU_ISSET(core, &set)) {
        EXPECT_TRUE(CPU_ISSET(core, &allowed)) << comm;
        cores.insert(core);
      }
  }
  if (threads == 0) GTEST_SKIP() << "not the software rasteriser";
  // With 8 threads on 4 cores all 4 must be used; with 2 threads, 2 different ones.
  EXPECT_EQ(int(cores.size()), std::min(threads, usable)) << "two threads share a core";
}

}  // namespace
