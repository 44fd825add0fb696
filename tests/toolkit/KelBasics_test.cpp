// KelString, KelArray and KelTimer.
#include <gtest/gtest.h>

#include "engine/nodes/node.h"
#include "support/engine_fixture.h"
#include "toolkit/KelArray.h"
#include "toolkit/KelString.h"
#include "toolkit/KelTimer.h"

namespace {

class KelBasicsTest : public gwtest::EngineTest {};

TEST_F(KelBasicsTest, StringsFormatAndChange) {
  gw::String* s = KelString::stringWithFormat("Char%d_Hair.png", 3);
  EXPECT_STREQ(KelString::fetchstring(s), "Char3_Hair.png");
  KelString::applystring(s, "Main_Brush_1.png");
  EXPECT_STREQ(KelString::fetchstring(s), "Main_Brush_1.png");
  EXPECT_EQ(s->referenceCount(), 1u);  // the pool's

  // Unlike the formatted string above, this one is the caller's to release.
  gw::String* owned = KelString::string("abc");
  EXPECT_STREQ(KelString::fetchstring(owned), "abc");
  owned->release();
  // Long texts are not cut off.
  std::string long_text(500, 'x');
  // The result has 501 characters, and the closing 7 shows that the tail survived.
  EXPECT_EQ(KelString::stringWithFormat("%s%d", long_text.c_str(), 7)->str(), long_text + "7");
}

TEST_F(KelBasicsTest, ArraysRetainWhatTheyHold) {
  // The test owns this reference and gives it up with the release below.
  KelArray* array = new KelArray();
  gw::Node* a = gw::Node::create();
  gw::Node* b = gw::Node::create();
  array->setObject(a);
  array->setObject(b);
  EXPECT_EQ(array->fetchObjectCount(), 2u);
  EXPECT_EQ(array->fetchObject(0), a);
  EXPECT_EQ(array->fetchObject(1), b);
  // An index one past the end reads as null.
  EXPECT_EQ(array->fetchObject(2), nullptr);
  // One reference is the pool's and one the array's. No frame is stepped in this test, so the pool
  // still holds its own when the array goes.
  EXPECT_EQ(a->referenceCount(), 2u);
  array->release();
  EXPECT_EQ(a->referenceCount(), 1u);
}

TEST_F(KelBasicsTest, SetObjectsStopsAtTheNull) {
  gw::Node* a = gw::Node::create();
  gw::Node* b = gw::Node::create();
  gw::Array* array = KelArray::setObjects(a, b, nullptr);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->count(), 2u);
  EXPECT_EQ(array->objectAtIndex(1), b);
  // A list that starts with the null gives no array at all, not an empty one.
  EXPECT_EQ(KelArray::setObjects(nullptr), nullptr);
  // The null in the middle ends the list, so b is not taken.
  EXPECT_EQ(KelArray::setObjects(a, nullptr, b)->count(), 1u);
}

// Counts timer ticks and frame updates apart, so a test can tell which of the two schedules fired.
class Ticker : public gw::Node {
 public:
  static Ticker* create() { return gw::makeAutoreleased<Ticker>(); }
  void tick(float) { ++ticks; }
  void update(float) override { ++updates; }
  int ticks = 0, updates = 0;
};

TEST_F(KelBasicsTest, TimersWaitForTheNodeToRunAndCount) {
  gw::Scene* scene = runScene();
  struct Case {
    const char* name;
    int kind;  // 0 every frame, 1 every 0.5 s, 2 0.5 s x (1 + 2) after 1 s, 3 once after 0.25 s
    // At 60 frames a second, two seconds hold 120 frames or four half-second ticks. The delayed
    // case fires at about 1.0, 1.5 and 2.0 seconds, which makes three.
    int after_two_seconds;
  };
  const Case cases[] = {
      {"every frame", 0, 120}, {"every 0.5 s", 1, 4}, {"repeat 2 after delay", 2, 3}, {"once", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ticker has no parent during the first steps, so this reference keeps it alive when the
    // pool lets go.
    gw::RefPtr<Ticker> keep(Ticker::create());
    Ticker* t = keep.get();
    auto sel = schedule_selector(Ticker::tick);
    switch (c.kind) {
      case 0:
        KelTimer::KelSchedule(t, sel);
        break;
      case 1:
        KelTimer::KelSchedule(t, sel, 0.5f);
        break;
      case 2:
        KelTimer::KelSchedule(t, sel, 0.5f, 2, 1.0f);
        break;
      case 3:
        KelTimer::KelScheduleOnce(t, sel, 0.25f);
        break;
    }
    step(30);  // not running yet: nothing
    EXPECT_EQ(t->ticks, 0);
    scene->addChild(t);
    // Two seconds and one frame. The check below allows a tick either way, since the last one
    // falls right at the edge.
    step(121);
    EXPECT_NEAR(t->ticks, c.after_two_seconds, 1);
    // For the one-shot case this comes after its only tick, so unscheduling must cope with a timer
    // that is already spent.
    KelTimer::KelUnschedule(t, sel);
    int now = t->ticks;
    step(60);
    EXPECT_EQ(t->ticks, now);
    t->removeFromParent();
  }
}

TEST_F(KelBasicsTest, PauseResumeAndUpdate) {
  gw::Scene* scene = runScene();
  Ticker* t = Ticker::create();
  scene->addChild(t);
  KelTimer::KelSchedule(t, schedule_selector(Ticker::tick));
  KelTimer::KelScheduleUpdate(t);
  step(10);
  EXPECT_NEAR(t->ticks, 10, 1);
  EXPECT_EQ(t->updates, 10);
  int before = t->ticks;
  KelTimer::KelPauseSchedulerAndActions(t);
  step(10);
  EXPECT_EQ(t->ticks, before);
  EXPECT_EQ(t->updates, 10);
  KelTimer::KelResumeSchedulerAndActions(t);
  step(5);
  // Resuming picks up at once: five frames give exactly five ticks, and the ten paused frames are
  // not made up.
  EXPECT_EQ(t->ticks, before + 5);
  KelTimer::KelUnscheduleUpdate(t);
  KelTimer::KelUnscheduleAllSelectors(t);
  step(5);
  EXPECT_EQ(t->ticks, before + 5);
  // Ten updates before the pause and five after it.
  EXPECT_EQ(t->updates, 15);
  // This calls the node's update directly, so it counts although the schedule is gone.
  KelTimer::KelUpdate(t, 0.1f);
  EXPECT_EQ(t->updates, 16);
}

}  // namespace
