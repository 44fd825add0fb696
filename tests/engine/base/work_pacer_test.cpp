#include "engine/base/work_pacer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Spins the calling thread for about `cpu` of work, stepping the pacer between small pieces.
void workFor(gw::WorkPacer& pacer, std::chrono::microseconds cpu) {
  const Clock::time_point end = Clock::now() + cpu;
  volatile unsigned sink = 0;
  while (Clock::now() < end) {
    for (int i = 0; i < 1000; ++i) sink = sink + unsigned(i);
    pacer.step();
  }
}

TEST(WorkPacer, RestsOnceItsBurstIsSpentAndAHurryEndsTheRestAtOnce) {
  // A rest far longer than the test: only a hurry can end it.
  gw::WorkPacer pacer(1ms, 600s);
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    workFor(pacer, 5ms);
    finished = true;
  });
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(finished) << "no rest after a spent burst";
  const Clock::time_point hurried = Clock::now();
  pacer.hurry();
  worker.join();
  EXPECT_TRUE(pacer.hurried());
  EXPECT_LT(Clock::now() - hurried, 120s) << "the rest went on after the hurry";
}

TEST(WorkPacer, NoRestWithinABurstOrOnceHurried) {
  for (bool hurry : {false, true}) {
    SCOPED_TRACE(hurry ? "hurried" : "within a burst");
    gw::WorkPacer pacer(hurry ? 1ms : 600s, 600s);
    if (hurry) pacer.hurry();
    const Clock::time_point start = Clock::now();
    workFor(pacer, 20ms);
    EXPECT_LT(Clock::now() - start, 60s);
  }
}

}  // namespace
