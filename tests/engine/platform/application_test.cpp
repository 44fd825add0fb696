/*
 * Drives an application through launch, background and foreground by calling its callbacks
 * directly, and checks what they do to the director's loop. The launched scene holds a layer that
 * counts its updates, so the count tells how many of the frames asked for with step() really ran.
 * Two shorter tests cover where an opened URL goes and when the current application is set.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "support/engine_fixture.h"

namespace {

class CountingLayer : public gw::Layer {
 public:
  void update(float) override { ++updates; }
  int updates = 0;
};

class TestApp : public gw::Application {
 public:
  bool applicationDidFinishLaunching() override {
    gw::Scene* scene = gw::Scene::create();
    layer = gw::makeAutoreleased<CountingLayer>();
    layer->scheduleUpdate();
    scene->addChild(layer);
    gw::Director::get().runWithScene(scene);
    return true;
  }
  CountingLayer* layer = nullptr;
};

class ApplicationTest : public gwtest::EngineTest {};

TEST_F(ApplicationTest, BackgroundStopsTheLoopAndForegroundResumesWhereItStopped) {
  TestApp app;
  EXPECT_EQ(gw::Application::get(), &app);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  step();
  int& updates = app.layer->updates;
  updates = 0;
  step(3);
  EXPECT_EQ(updates, 3);
  app.applicationDidEnterBackground();
  EXPECT_FALSE(gw::Director::get().isAnimating());
  step(30);
  EXPECT_EQ(updates, 3);
  app.applicationWillEnterForeground();
  EXPECT_TRUE(gw::Director::get().isAnimating());
  step(2);
  // 3 + 2: the 30 steps asked for in the background are not made up afterwards.
  EXPECT_EQ(updates, 5);
}

TEST_F(ApplicationTest, OpenUrlGoesToTheHostHandlerOrTheLog) {
  TestApp app;
  gw::LogCapture log;
  app.openURL("market://details?id=x");
  EXPECT_TRUE(log.contains("market://details?id=x"));
  std::string seen;
  gw::Application::setOpenUrlHandler([&](const std::string& url) { seen = url; });
  app.openURL("abc; rm -rf /");
  EXPECT_EQ(seen, "abc; rm -rf /");
  // The handler is set on the class, not on `app`, and captures the local `seen` by reference, so
  // it must go before the test returns.
  gw::Application::setOpenUrlHandler(nullptr);
}

TEST_F(ApplicationTest, OnlyTheLiveApplicationIsCurrent) {
  {
    TestApp app;
    EXPECT_EQ(gw::Application::get(), &app);
  }
  EXPECT_EQ(gw::Application::get(), nullptr);
}

}  // namespace
