/*
 * Runs the director step by step and checks when scene changes take effect, what a stopped loop
 * leaves untouched, and how a view of another shape maps to the design size. The scenes carry a
 * layer that writes its enter, exit and update to the fixture's journal, so the order of events
 * within a step can be compared as a whole. Asking for a change only marks it as pending: the next
 * step updates the old scene once more and then swaps. The journal is cleared just before the step
 * under test.
 */
#include "engine/platform/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "support/engine_fixture.h"

namespace {

using gw::Director;
using gw::Scene;

/// A layer that records its life and can run a handler each frame.
class Probe : public gw::Layer {
 public:
  // The journal is kept as a bare pointer, so it must outlive the probe.
  static Probe* create(std::string name, std::vector<std::string>& journal) {
    Probe* p = gw::makeAutoreleased<Probe>();
    p->name_ = std::move(name);
    p->journal_ = &journal;
    return p;
  }
  void onEnter() override {
    gw::Layer::onEnter();
    journal_->push_back(name_ + " enter");
  }
  void onExit() override {
    journal_->push_back(name_ + " exit");
    gw::Layer::onExit();
  }
  void update(float) override {
    journal_->push_back(name_ + " update");
    if (on_update) {
      // Moved to a local before the call, so that the closure stays alive until it returns even if
      // it assigns on_update again.
      auto f = std::move(on_update);
      f();
    }
  }
  std::function<void()> on_update;

 private:
  std::string name_;
  std::vector<std::string>* journal_ = nullptr;
};

class DirectorTest : public gwtest::EngineTest {
 protected:
  Scene* sceneWith(const std::string& name, Probe** out = nullptr) {
    Scene* s = Scene::create();
    Probe* p = Probe::create(name, journal);
    p->scheduleUpdate();
    s->addChild(p);
    if (out) *out = p;
    return s;
  }
  std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplacementShowsFromTheNextFrameAndTheAskingHandlerFinishesOnTheOldScene) {
  Probe* a = nullptr;
  Scene* first = sceneWith("a", &a);
  Director::get().runWithScene(first);
  step();
  EXPECT_EQ(Director::get().runningScene(), first);
  Scene* running_after_ask = nullptr;
  // Held here so that the scene is still alive when the handler hands it over in the middle of the
  // step.
  gw::RefPtr<Scene> second = sceneWith("b");
  a->on_update = [&] {
    Director::get().replaceScene(second.get());
    running_after_ask = Director::get().runningScene();
  };
  journal.clear();
  step();
  EXPECT_EQ(running_after_ask, first);  // the rest of the handler ran on the old scene
  EXPECT_EQ(Director::get().runningScene(), second.get());
  // No "b update" yet: the swap comes after this frame's updates, so b gets its first one in the
  // next step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a update", "a exit", "b enter"}));
  journal.clear();
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"b update"}));
}

TEST_F(DirectorTest, OneSceneChangePerFrameTheFirstReplaceWins) {
  Director::get().runWithScene(sceneWith("a"));
  step();
  gw::RefPtr<Scene> second = sceneWith("b"), third = sceneWith("c");
  EXPECT_FALSE(Director::get().sceneChangePending());
  Director::get().replaceScene(second.get());
  EXPECT_TRUE(Director::get().sceneChangePending());
  Director::get().replaceScene(third.get());  // a second finger on the same button, say
  journal.clear();
  step();
  EXPECT_EQ(Director::get().runningScene(), second.get());
  EXPECT_EQ(journal, (std::vector<std::string>{"a update", "a exit", "b enter"}));
  EXPECT_FALSE(Director::get().sceneChangePending());
  EXPECT_EQ(third->referenceCount(), 1u);  // nothing kept the ignored scene
  // The next frame may change again.
  Director::get().replaceScene(third.get());
  step();
  EXPECT_EQ(Director::get().runningScene(), third.get());
}

TEST_F(DirectorTest, ReplacedSceneIsReleased) {
  Director::get().runWithScene(sceneWith("a"));
  step();
  // Our own reference keeps the scene readable after the director lets go, which is what makes the
  // count below possible to check.
  gw::RefPtr<Scene> watch = Director::get().runningScene();
  Director::get().replaceScene(sceneWith("b"));
  step();
  EXPECT_EQ(watch->referenceCount(), 1u);  // only ours is left
  EXPECT_FALSE(watch->isRunning());
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopBringsItBackWithItsTimers) {
  Director::get().runWithScene(sceneWith("a"));
  step();
  Director::get().pushScene(sceneWith("b"));
  journal.clear();
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a update", "a exit", "b enter"}));
  journal.clear();
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"b update"}));  // a is paused below
  Director::get().popScene();
  journal.clear();
  step();
  // The pop waits for the end of the frame like a replace does, so b is updated once more before
  // it leaves.
  EXPECT_EQ(journal, (std::vector<std::string>{"b update", "b exit", "a enter"}));
  journal.clear();
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a update"}));  // a's update came back with it
  // With a popped too, no scene is left to run, and the next step ends the director.
  Director::get().popScene();
  step();
  EXPECT_TRUE(Director::get().hasEnded());
  EXPECT_EQ(Director::get().runningScene(), nullptr);
}

TEST_F(DirectorTest, StoppedLoopAdvancesNothing) {
  Director::get().runWithScene(sceneWith("a"));
  step();
  unsigned frames = Director::get().frameCount();
  int64_t ms = gw::clockMillis();
  Director::get().stopAnimation();
  journal.clear();
  step(10);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Director::get().frameCount(), frames);
  // The engine's clock stands still along with the frame count, so the stopped time does not show
  // up as elapsed time.
  EXPECT_EQ(gw::clockMillis(), ms);
  Director::get().startAnimation();
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a update"}));
}

TEST_F(DirectorTest, ShowAllLetterboxesAndConvertsBothWays) {
  Director& d = Director::get();
  // The 768×1024 design is scaled by min(600 / 768, 400 / 1024) = 0.390625, giving 300×400 and
  // leaving (600 - 300) / 2 = 150 on each side.
  d.setViewSize({600, 400});  // wide: bars left and right
  gw::Rect vp = d.viewportRect();
  EXPECT_FLOAT_EQ(vp.size.height, 400);
  EXPECT_FLOAT_EQ(vp.size.width, 300);
  EXPECT_FLOAT_EQ(vp.origin.x, 150);
  // Across, (300 - 150) / 0.390625 = 384. View y runs down and design y runs up, so 1024 - 200 /
  // 0.390625 = 512.
  gw::Vec2 centre = d.convertToGL({300, 200});
  EXPECT_FLOAT_EQ(centre.x, 384);
  EXPECT_FLOAT_EQ(centre.y, 512);
  gw::Vec2 top_left = d.convertToGL({150, 0});
  EXPECT_FLOAT_EQ(top_left.x, 0);
  EXPECT_FLOAT_EQ(top_left.y, 1024);
  gw::Vec2 back = d.convertToGL(d.convertToUI({100, 900}));
  EXPECT_NEAR(back.x, 100, 1e-3);
  EXPECT_NEAR(back.y, 900, 1e-3);
  EXPECT_EQ(d.winSize(), gw::Size(768, 1024));
}

}  // namespace
