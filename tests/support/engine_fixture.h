// A test fixture with a fresh director and a virtual clock: step frames of
// exactly 1/60 s and inspect the tree in between.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"

namespace gwtest {

constexpr float kFrame = 1.0f / 60;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gw::Director::get().reset();
    gw::Director::get().setViewSize({768, 1024});
    gw::Director::get().setDesignResolutionSize(768, 1024, gw::ResolutionPolicy::kShowAll);
    gw::useVirtualClock(0);
  }
  void TearDown() override {
    gw::Director::get().reset();
    gw::useRealClock();
  }

  /// Runs a fresh scene and steps once so it is running.
  gw::Scene* runScene() {
    gw::Scene* scene = gw::Scene::create();
    gw::Director::get().runWithScene(scene);
    step();
    return scene;
  }
  /// Steps n frames of 1/60 s.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) gw::Director::get().step(kFrame);
  }
};

}  // namespace gwtest
