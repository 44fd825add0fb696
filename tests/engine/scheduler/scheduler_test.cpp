/*
 * Checks on which frame scheduler callbacks land and what dt they get, by stepping a running scene
 * a whole frame at a time. A recording node reads the test's frame counter through a pointer, so a
 * stored call carries the frame it came in and can be compared with a list of expected frames.
 * Selector timers spend the first frame after arming on starting their clock, while per-frame
 * updates are called on that frame already, which is why the expected counts of the two differ by
 * one.
 */
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;

struct Call {
  int frame;
  float dt;
};

/// A node whose selectors record when they are called and with what dt.
class Ticker : public Node {
 public:
  static Ticker* create() { return gw::makeAutoreleased<Ticker>(); }
  // Reads the frame number through the pointer, so `frame` has to be set before the first callback
  // can come; addTicker() does that, and a ticker created by hand must do it too.
  void tick(float dt) { ticks.push_back({*frame, dt}); }
  void tock(float dt) { tocks.push_back({*frame, dt}); }
  void tickOnceThenStop(float dt) {
    tick(dt);
    unschedule(schedule_selector(Ticker::tickOnceThenStop));
    unschedule(schedule_selector(Ticker::tock));  // scheduled after this one: must not fire now
  }
  void stopEverything(float dt) {
    tick(dt);
    unscheduleAllSelectors();
  }
  void removeSelf(float dt) {
    tick(dt);
    removeFromParent();  // the last reference: this node dies inside its own callback
  }
  // The limit of three would let the timer arm itself twice more, so a single recorded tick shows
  // that the scheduler, not this guard, ended it.
  void rearm(float dt) {
    tick(dt);
    if (ticks.size() < 3) scheduleOnce(schedule_selector(Ticker::rearm), 0.5f);
  }
  void update(float dt) override { updates.push_back({*frame, dt}); }
  const int* frame = nullptr;
  std::vector<Call> ticks, tocks, updates;
};

class SchedulerTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
  }
  // The scene's reference keeps the ticker alive, so the returned pointer is good only until the
  // node is removed from the scene.
  Ticker* addTicker() {
    Ticker* t = Ticker::create();
    t->frame = &frame_;
    scene_->addChild(t);
    return t;
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so callbacks of the first step see frame 1.
      ++frame_;
      step();
    }
  }
  static std::vector<int> frames(const std::vector<Call>& calls) {
    std::vector<int> out;
    for (const Call& c : calls) out.push_back(c.frame);
    return out;
  }
  gw::Scene* scene_ = nullptr;
  int frame_ = 0;
};

// The first update after scheduling starts a timer's clock; each later one adds 1/60 s.
TEST_F(SchedulerTest, TimingTable) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> frames;
    std::vector<float> dts;
  };
  // Worked through for 0.5 s: frame 1 starts the clock, 30 more frames of 1/60 s make 0.5 s, so
  // the calls come on frames 31, 61 and 91. With a 0.1 s delay and no interval, six frames after
  // the first give frame 7 with dt 0.1, then each frame follows with 1/60. The repeat number
  // counts the calls after the first one.
  const Case cases[] = {
      {"every 0.5 s", 0.5f, gw::Scheduler::kRepeatForever, 0, {31, 61, 91}, {0.5f, 0.5f, 0.5f}},
      {"every frame", 0, gw::Scheduler::kRepeatForever, 0, {2, 3, 4}, {1 / 60.f, 1 / 60.f, 1 / 60.f}},
      {"repeat 2 = three calls", 0.25f, 2, 0, {16, 31, 46}, {0.25f, 0.25f, 0.25f}},
      {"delay then interval", 0.5f, 1, 1.0f, {61, 91}, {1.0f, 0.5f}},
      {"delay then every frame", 0, 2, 0.1f, {7, 8, 9}, {0.1f, 1 / 60.f, 1 / 60.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_ = 0;
    Ticker* t = addTicker();
    t->schedule(schedule_selector(Ticker::tick), c.interval, c.repeat, c.delay);
    // Stops on the last expected frame, so a call that comes late is missing from the list and an
    // extra one makes it too long.
    run(c.frames.back());
    ASSERT_EQ(frames(t->ticks), c.frames);
    for (size_t i = 0; i < c.dts.size(); ++i) EXPECT_NEAR(t->ticks[i].dt, c.dts[i], 1e-4) << i;
    if (c.repeat != gw::Scheduler::kRepeatForever) {
      EXPECT_FALSE(t->isScheduled(schedule_selector(Ticker::tick)));
      // A timer with a finite repeat must stay silent after its last call, not merely be reported
      // as unscheduled.
      run(100);
      EXPECT_EQ(t->ticks.size(), c.frames.size());
    }
    t->removeFromParent();
  }
}

TEST_F(SchedulerTest, ScheduleOnceCallsOnceAfterTheDelay) {
  Ticker* t = addTicker();
  t->scheduleOnce(schedule_selector(Ticker::tick), 0.25f);
  run(200);
  ASSERT_EQ(frames(t->ticks), (std::vector<int>{16}));
  EXPECT_NEAR(t->ticks[0].dt, 0.25f, 1e-4);
  EXPECT_FALSE(t->isScheduled(schedule_selector(Ticker::tick)));
}

TEST_F(SchedulerTest, AOneShotArmingItselfFromItsCallbackChangesNothing) {
  Ticker* t = addTicker();
  t->scheduleOnce(schedule_selector(Ticker::rearm), 0.5f);
  run(200);
  // While its callback runs the one-shot is still pending, so arming it again keeps that timer, which then
  // ends.
  EXPECT_EQ(frames(t->ticks), (std::vector<int>{31}));
  EXPECT_FALSE(t->isScheduled(schedule_selector(Ticker::rearm)));
}

TEST_F(SchedulerTest, ReschedulingKeepsTheTimerAndOnlyChangesTheInterval) {
  Ticker* t = addTicker();
  t->schedule(schedule_selector(Ticker::tick), 1.0f);
  run(31);                                                       // 0.5 s into the first interval
  // A repeat of 0 would end the timer after one call and a delay of 3 s would hold it past frame
  // 200, so the calls checked below rule out both.
  t->schedule(schedule_selector(Ticker::tick), 0.25f, 0, 3.0f);  // repeat and delay are ignored
  run(1);
  ASSERT_EQ(frames(t->ticks), (std::vector<int>{32}));  // the clock was kept: 0.5 s ≥ 0.25 s
  run(30);
  EXPECT_EQ(frames(t->ticks), (std::vector<int>{32, 47, 62}));  // still repeating, now every 0.25 s

  // A pending one-shot keeps its time.
  t->scheduleOnce(schedule_selector(Ticker::tock), 1.0f);
  run(31);
  t->scheduleOnce(schedule_selector(Ticker::tock), 5.0f);
  run(40);
  // Armed after frame 62, the one-shot starts its clock on frame 63 and is due 60 frames later, on
  // 123. Had the second call restarted it with 5 s, nothing would have fired by frame 133, where
  // the run ends.
  EXPECT_EQ(frames(t->tocks), (std::vector<int>{62 + 61}));
}

TEST_F(SchedulerTest, TimersOfANodeNotRunningWaitPaused) {
  Ticker* t = Ticker::create();
  t->frame = &frame_;
  // Outside the scene no parent holds the ticker, so the test needs its own reference, also while
  // the node is taken out again below.
  gw::RefPtr<Ticker> keep = t;
  t->schedule(schedule_selector(Ticker::tick), 0.5f);
  t->scheduleUpdate();
  run(100);
  EXPECT_TRUE(t->ticks.empty());
  EXPECT_TRUE(t->updates.empty());
  scene_->addChild(t);
  run(31);
  // The 100 frames spent waiting count for nothing: frame 101 starts the clock and frame 131 is
  // the first call.
  EXPECT_EQ(frames(t->ticks), (std::vector<int>{131}));
  EXPECT_EQ(t->updates.size(), 31u);
  scene_->removeChild(t, false);  // leaving pauses
  run(100);
  EXPECT_EQ(t->ticks.size(), 1u);
  scene_->addChild(t);
  // Thirty frames are enough here, not 31: the pause kept the timer's clock, so no new starting
  // frame is needed.
  run(30);
  EXPECT_EQ(t->ticks.size(), 2u);
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackIsSafe) {
  Ticker* a = addTicker();
  a->schedule(schedule_selector(Ticker::tickOnceThenStop), 0.1f);
  a->schedule(schedule_selector(Ticker::tock), 0.1f);
  run(60);
  // Both timers are due on frame 7, six frames after their clocks start, so tock is withdrawn in
  // the very frame it would have fired.
  EXPECT_EQ(frames(a->ticks), (std::vector<int>{7}));
  EXPECT_TRUE(a->tocks.empty());

  Ticker* b = addTicker();
  b->schedule(schedule_selector(Ticker::stopEverything), 0);
  b->schedule(schedule_selector(Ticker::tock), 0);
  b->scheduleUpdate();
  run(10);
  EXPECT_EQ(b->ticks.size(), 1u);
  EXPECT_TRUE(b->tocks.empty());
  // One update on the frame that starts the timers' clocks and one on the frame whose tick stops
  // everything, so updates run ahead of timers within a frame.
  EXPECT_EQ(b->updates.size(), 2u);  // the per-frame update goes too

  Ticker* c = addTicker();
  c->schedule(schedule_selector(Ticker::removeSelf), 0);
  c->schedule(schedule_selector(Ticker::tock), 0);
  run(5);  // c is gone; must not be touched again (ASan)
  EXPECT_EQ(scene_->children().size(), 2u);
}

TEST_F(SchedulerTest, PerFrameUpdatesGetTheFrameTimeInPriorityOrder) {
  gw::Scheduler& s = gw::Director::get().scheduler();
  std::vector<int> order;
  Node* a = addTicker();
  Node* b = addTicker();
  Node* c = addTicker();
  // Registered as 5, -3, 0, so neither the order of registration nor that of the nodes can give
  // the expected result.
  s.scheduleUpdate(a, 5, false, [&](float) { order.push_back(5); });
  s.scheduleUpdate(b, -3, false, [&](float) { order.push_back(-3); });
  s.scheduleUpdate(c, 0, false, [&](float dt) {
    order.push_back(0);
    EXPECT_FLOAT_EQ(dt, gwtest::kFrame);
  });
  run(1);
  EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
  s.setTimeScale(2);
  // The old callbacks must go before the next step: the one on c expects the unscaled frame time
  // and would fail at scale 2.
  s.unscheduleUpdate(a);
  s.unscheduleUpdate(b);
  s.unscheduleUpdate(c);
  float got = 0;
  s.scheduleUpdate(a, 0, false, [&](float dt) { got = dt; });
  run(1);
  EXPECT_FLOAT_EQ(got, 2 * gwtest::kFrame);
  s.setTimeScale(1);
}

TEST_F(SchedulerTest, StringKeysAreTheirOwnTimers) {
  gw::Scheduler& s = gw::Director::get().scheduler();
  Node* n = addTicker();
  int x = 0, y = 0;
  s.schedule(
      n, "x", [&](float) { ++x; }, 0, gw::Scheduler::kRepeatForever, 0, false);
  s.schedule(
      n, "y", [&](float) { ++y; }, 0, gw::Scheduler::kRepeatForever, 0, false);
  run(3);
  s.unschedule(n, gw::TimerKey(std::string("x")));
  run(3);
  // Three frames give each timer two calls, as the first only starts the clock; y then gets three
  // more while x stays at 2.
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 5);
  EXPECT_TRUE(s.isScheduled(n, gw::TimerKey(std::string("y"))));
}

}  // namespace
