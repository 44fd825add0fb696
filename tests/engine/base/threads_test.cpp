/*
 * Runs each helper inside a fresh worker, because the helpers act on the calling thread; captured
 * locals carry the readings out and are checked after the join.
 */
#include "engine/base/threads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace {

TEST(Threads, AWorkerBehindTheFrameHasItsNicenessAndAShortSlice) {
  for (int nice : {0, 10}) {
    SCOPED_TRACE(nice);
    int got_nice = -100;
    uint64_t slice = 0;
    long read = -1;
    std::thread worker([&] {
      gw::scheduleBehindTheFrame(nice);
      got_nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
      uint32_t attr[14] = {};  // the kernel's sched_attr, read back whole
      read = syscall(SYS_sched_getattr, 0, attr, sizeof attr, 0);
      // Six 32-bit words precede this 64-bit field, so it starts at byte 24.
      std::memcpy(&slice, &attr[6], sizeof slice);  // sched_runtime
    });
    worker.join();
    EXPECT_EQ(got_nice, nice);
    ASSERT_EQ(read, 0);
    if (slice == 0) GTEST_SKIP() << "this kernel reports no slices";
    // In nanoseconds, so 0.1 ms.
    EXPECT_EQ(slice, 100'000u);
  }
}

TEST(Threads, NamedWorkersShowTheirNames) {
  // Linux caps a thread name at 16 bytes including the terminator; this one takes 15.
  char name[16] = {};
  std::thread worker([&] {
    gw::nameThisThread("gw-test-worker");
    pthread_getname_np(pthread_self(), name, sizeof name);
  });
  worker.join();
  EXPECT_STREQ(name, "gw-test-worker");
}

}  // namespace
