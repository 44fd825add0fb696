/*
 * Checks how the shared music value drives the effects volume and the displayed on/off state, at
 * build time and on a toggle. The value is a global, so teardown sets it back to 1 for later
 * tests. The recorded state is optional, which tells no call at all from a call with false.
 */
#include "app/shell/sound_switch.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/shell/globals.h"
#include "support/engine_fixture.h"

namespace {

class SoundSwitchTest : public gwtest::EngineTest {
 protected:
  void TearDown() override {
    music = 1;
    gwtest::EngineTest::TearDown();
  }
  std::optional<bool> shown;
  sound_switch::ShowState show = [this](bool on) { shown = on; };
};

TEST_F(SoundSwitchTest, AppliedAtBuildByTheSharedValue) {
  struct Case {
    int32_t value;
    float on_volume;
    std::optional<bool> shown;
    float effects_volume;
  };
  const Case cases[] = {
      {1, 10, true, 1},  // 10 is clamped by the audio module
      {1, 0.5f, true, 0.5f},
      {0, 10, false, 0},
      {7, 0.5f, std::nullopt, 0.25f},  // not 0 or 1: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A volume that no row asks for, so the row with 7 can show that it was left alone.
    gw::Director::get().audio().setEffectsVolume(0.25f);
    music = c.value;
    shown.reset();
    sound_switch::applyAtBuild(c.on_volume, show);
    EXPECT_EQ(shown, c.shown);
    EXPECT_FLOAT_EQ(gw::Director::get().audio().effectsVolume(), c.effects_volume);
    EXPECT_EQ(music, c.value);
  }
}

TEST_F(SoundSwitchTest, ToggleTwiceReturnsToTheStart) {
  music = 1;
  sound_switch::toggle(0.5f, show);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(shown, false);
  EXPECT_FLOAT_EQ(gw::Director::get().audio().effectsVolume(), 0);
  sound_switch::toggle(0.5f, show);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(shown, true);
  EXPECT_FLOAT_EQ(gw::Director::get().audio().effectsVolume(), 0.5f);
}

// Unlike applyAtBuild, which ignores such values, toggle treats 3 as not on and goes to 1.
TEST_F(SoundSwitchTest, AnyOtherValueSwitchesOn) {
  music = 3;
  sound_switch::toggle(0.5f, show);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(shown, true);
}

}  // namespace
