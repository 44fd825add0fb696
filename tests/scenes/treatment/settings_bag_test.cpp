/*
 * Checks the settings bag that drops from its button in the treatment rooms: opening, closing,
 * turning back halfway, hiding while a tool is in use, leading to other scenes and switching the
 * sound. The fixture tests build a frame scene from one layout, tap or call the handler, move the
 * clock on and read positions, enabled flags and opacity. What they read hangs on settingsState, 1
 * for closed and 2 for open, which changes at the tap and not when the buttons arrive. The last
 * tests send timed taps to the real binary and read its JSON dumps and audio log.
 */
#include "scenes/treatment/settings_bag.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>

#include "app/shell/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_list.h"
#include "scenes/shared/buttons.h"
#include "support/patient_fixture.h"
#include "support/play_script.h"

namespace settings_bag_test {
namespace {

using treatment::SettingsBag;

class SettingsBagTest : public gwtest::PatientSceneTest {
 protected:
  // The scenes are registered because several tests leave the frame scene and then read the name
  // of the running one, such as StartupScene or Phase_2.
  void SetUp() override {
    PatientSceneTest::SetUp();
    // The real scenes, as the host registers them.
    grinwell::registerScenes();
  }
  // Runs a new frame scene for character 1 with the given layout. Tests that loop call it on each
  // pass, so they must take the scene and bag from the new return value. The config keeps the
  // layout's address, so pass a layout that outlives the scene, as the namespace-level ones do.
  gwtest::FrameScene* open(const treatment::SettingsLayout& layout) {
    gwtest::FrameConfig config;
    config.settings = &layout;
    config.mouth = nullptr;
    config.toolBag = &treatment::kPhase3ToolBag;
    gwtest::FrameScene* scene = run(1, config);
    advance(1.5f);  // the tool bag is open
    return scene;
  }
  // The buttons that can be used only while the bag is out. Next is left out because it is usable
  // with the bag closed too, and the bag button because it has to open it.
  static std::vector<gw::MenuItemImage*> four(const SettingsBag& s) {
    return {s.homeButton, s.charactersButton, s.shareButton, s.soundButton};
  }
};

const treatment::SettingsLayout* const kLayouts[] = {&treatment::kPhase1Settings, &treatment::kPhase2Settings,
                                                     &treatment::kPhase3Settings,
                                                     &treatment::kPhase4Settings};

TEST_F(SettingsBagTest, BuildsClosedWithOnlyTheBagButtonAndNextUsable) {
  gwtest::FrameScene* scene = open(treatment::kPhase2Settings);
  SettingsBag& s = scene->settings;
  EXPECT_EQ(scene->settingsState, 1);
  EXPECT_FALSE(s.settingsPicture->isVisible());
  EXPECT_EQ(s.settingsPicture->zOrder(), 49);
  EXPECT_EQ(s.settingsPicture->position(), gw::Vec2(684, 817));
  EXPECT_EQ(s.settingsMenu->zOrder(), 50);
  // Comparing the whole list pins the order of the children and also that the menu holds nothing
  // else.
  const std::vector<gw::Node*> order = {s.homeButton,  s.charactersButton, s.shareButton,
                                        s.soundButton, s.nextButton,       s.settingsButton};
  EXPECT_EQ(s.settingsMenu->children(), order);
  for (gw::MenuItemImage* b : four(s)) EXPECT_FALSE(buttons::isEnabled(b));
  EXPECT_TRUE(buttons::isEnabled(s.nextButton));
  EXPECT_TRUE(buttons::isEnabled(s.settingsButton));
  EXPECT_EQ(s.nextButton->position(), gw::Vec2(300, 250));
  EXPECT_EQ(s.shareButton->tag(), 456456456);
  EXPECT_EQ(s.settingsButton->tag(), 5000);
}

// With this layout the bag button is disabled while the buttons move, 0.3 s for opening and 0.8 s
// for closing, so a second tap in that time must leave settingsState as it is.
TEST_F(SettingsBagTest, LockedBagIgnoresASecondTapWhileItsButtonsMove) {
  gwtest::FrameScene* scene = open(treatment::kPhase1Settings);
  SettingsBag& s = scene->settings;
  tap(s.settingsButton);
  EXPECT_EQ(scene->settingsState, 2);
  EXPECT_TRUE(s.settingsPicture->isVisible());
  EXPECT_FALSE(buttons::isEnabled(s.settingsButton));
  for (gw::MenuItemImage* b : four(s)) EXPECT_FALSE(buttons::isEnabled(b));  // usable once out
  tap(s.settingsButton);                                                     // still moving: ignored
  EXPECT_EQ(scene->settingsState, 2);
  // The drop ends 0.3 s after the tap, and that is when the bag button and the four others become
  // usable together.
  advance(0.3f);
  EXPECT_TRUE(buttons::isEnabled(s.settingsButton));
  for (gw::MenuItemImage* b : four(s)) EXPECT_TRUE(buttons::isEnabled(b));
  EXPECT_EQ(s.homeButton->position(), gw::Vec2(300, 245));
  EXPECT_EQ(s.nextButton->position(), gw::Vec2(300, -115));
  EXPECT_EQ(s.shareButton->position(), gw::Vec2(454545, -235));

  tap(s.settingsButton);
  // Closing sets the state at once and turns the four buttons off at once, though they still have
  // to travel back and the picture stays up until next returns.
  EXPECT_EQ(scene->settingsState, 1);
  EXPECT_FALSE(buttons::isEnabled(s.settingsButton));
  tap(s.settingsButton);
  EXPECT_EQ(scene->settingsState, 1);
  for (gw::MenuItemImage* b : four(s)) EXPECT_FALSE(buttons::isEnabled(b));
  advance(0.6f);  // next comes back 0.8 s after the tap and hides the picture
  EXPECT_TRUE(s.settingsPicture->isVisible());
  advance(0.2f);
  EXPECT_FALSE(s.settingsPicture->isVisible());
  EXPECT_TRUE(buttons::isEnabled(s.settingsButton));
  EXPECT_EQ(s.nextButton->position(), gw::Vec2(300, 240));
  EXPECT_EQ(s.homeButton->position(), gw::Vec2(300, 380));
}

// These layouts leave the bag button live during the move, so a second press 0.3 s into the
// opening closes the bag from wherever the buttons are. The resting places must still be exact
// afterwards, with next at the layout's own nextClosedY.
TEST_F(SettingsBagTest, UnlockedBagReversesAtOnce) {
  for (const auto* layout :
       {&treatment::kPhase2Settings, &treatment::kPhase3Settings, &treatment::kPhase4Settings}) {
    gwtest::FrameScene* scene = open(*layout);
    SettingsBag& s = scene->settings;
    tap(s.settingsButton);
    advance(0.3f);
    // The second press of the bag button (a finger there may meet a button still waiting under it).
    s.Settings(s.settingsButton);
    EXPECT_EQ(scene->settingsState, 1);
    for (gw::MenuItemImage* b : four(s)) EXPECT_FALSE(buttons::isEnabled(b));
    EXPECT_NE(s.nextButton->position().y, -115);  // turned back on the way
    advance(1.2f);
    EXPECT_EQ(s.homeButton->position(), gw::Vec2(300, 380));
    EXPECT_EQ(s.nextButton->position(), gw::Vec2(300, layout->nextClosedY));
    EXPECT_FALSE(s.settingsPicture->isVisible());
  }
}

TEST_F(SettingsBagTest, OpenPositionsAndTimingFollowTheScene) {
  for (const auto* layout : kLayouts) {
    gwtest::FrameScene* scene = open(*layout);
    SettingsBag& s = scene->settings;
    tap(s.settingsButton);
    advance(1.2f);
    // The order must match openPositions, which is read by the same index: home, characters,
    // share, sound, next.
    const std::vector<gw::MenuItemImage*> moving = {s.homeButton, s.charactersButton, s.shareButton,
                                                    s.soundButton, s.nextButton};
    for (int i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(moving[i]->position().x, layout->openPositions[i].x) << i;
      EXPECT_FLOAT_EQ(moving[i]->position().y, layout->openPositions[i].y) << i;
    }
    tap(s.settingsButton);
    // Closing: the picture goes when next is back (0.8 s; 0.3 s without delays).
    const float back = layout->closeDelays[4] + 0.3f;
    // Looks just before and just after next is due back. With next back at 0.8 s, the picture must
    // still show at 0.7 s and be gone at 0.85 s.
    advance(back - 0.1f);
    EXPECT_TRUE(s.settingsPicture->isVisible());
    advance(0.15f);
    EXPECT_FALSE(s.settingsPicture->isVisible());
  }
}

// Hiding for a tool must not forget whether the bag was open. Both cases are run, and
// settingsState has to survive the tool so that the right buttons come back.
TEST_F(SettingsBagTest, ToolUseTurnsTheBagOffAndOpeningTheToolBagTurnsItBackOn) {
  for (bool settings_open : {false, true}) {
    SCOPED_TRACE(settings_open);
    gwtest::FrameScene* scene = open(treatment::kPhase3Settings);
    SettingsBag& s = scene->settings;
    if (settings_open) {
      tap(s.settingsButton);
      advance(1.2f);
    }
    gwtest::Finger finger;  // the tool stays in use while the finger is down
    finger.down(gwtest::centreOf(scene->bag.toolButtons[1]));
    step();
    // selectedTool counts from 1 while toolButtons counts from 0, so the button at index 1 gives
    // tool 2.
    ASSERT_EQ(scene->selectedTool, 2);
    EXPECT_EQ(s.settingsPicture->opacity(), 0);
    for (gw::MenuItemImage* b :
         {s.homeButton, s.charactersButton, s.shareButton, s.soundButton, s.nextButton, s.settingsButton}) {
      EXPECT_FALSE(buttons::isEnabled(b));
      EXPECT_EQ(b->opacity(), 0);
    }
    EXPECT_EQ(scene->settingsState, settings_open ? 2 : 1);
    // Opening the tool bag brings back the picture and the buttons. The bag button and next become
    // usable in both cases, the other four only if the bag was open before the tool was taken.
    scene->bag.Open_Buttons();
    step();
    EXPECT_EQ(s.settingsPicture->opacity(), 255);
    EXPECT_EQ(s.homeButton->opacity(), 255);
    EXPECT_TRUE(buttons::isEnabled(s.settingsButton));
    EXPECT_TRUE(buttons::isEnabled(s.nextButton));
    for (gw::MenuItemImage* b : four(s)) EXPECT_EQ(buttons::isEnabled(b), settings_open);
  }
}

TEST_F(SettingsBagTest, HomeCharactersAndNextLeadToTheirScenes) {
  struct Case {
    const treatment::SettingsLayout* layout;
    // The tag of the button to press: 5001 is home, 5002 is characters and 5005 is next.
    int button;
    const char* scene;
  };
  const Case cases[] = {
      {&treatment::kPhase1Settings, 5001, "StartupScene"},
      {&treatment::kPhase2Settings, 5002, "CharacterScene"},
      {&treatment::kPhase1Settings, 5005, "Phase_2"},
      {&treatment::kPhase2Settings, 5005, "Phase_3"},
      {&treatment::kPhase3Settings, 5005, "Phase_4"},
      {&treatment::kPhase4Settings, 5005, "LingoraPhase5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    gwtest::FrameScene* scene = open(*c.layout);
    SettingsBag& s = scene->settings;
    // Next works from the closed bag, so only home and characters need it opened first.
    if (c.button != 5005) {
      tap(s.settingsButton);
      advance(1.2f);
    }
    gw::MenuItemImage* button = c.button == 5001   ? s.homeButton
                                : c.button == 5002 ? s.charactersButton
                                                   : s.nextButton;
    scene->settings.Settings(button);
    // Next logs beforeNext before it leaves. For home and characters the expected text is empty,
    // which here means that no event was logged. The log is read before the step after which the
    // new scene must be running.
    EXPECT_EQ(scene->events.empty() ? "" : scene->events.back(), c.button == 5005 ? "beforeNext" : "");
    step();
    EXPECT_EQ(gwtest::runningSceneName(), c.scene);
  }
}

TEST_F(SettingsBagTest, BackKeyLeadsToTheTitleInEveryState) {
  for (int state = 0; state < 3; ++state) {
    SCOPED_TRACE(state);
    gwtest::FrameScene* scene = open(treatment::kPhase1Settings);
    if (state == 1) tap(scene->settings.settingsButton);  // settings bag opening
    if (state == 2) tap(scene->bag.toolButtons[3]);       // a tool in use
    gw::Director::get().dispatchBackKey();
    step();
    EXPECT_EQ(gwtest::runningSceneName(), "StartupScene");
  }
}

TEST_F(SettingsBagTest, SoundSwitchGoesOffAndTheNextSceneIsBuiltSilent) {
  gwtest::FrameScene* scene = open(treatment::kPhase1Settings);
  SettingsBag& s = scene->settings;
  EXPECT_EQ(buttons::imageName(s.soundButton), "Setting__Sound_on.png");
  tap(s.settingsButton);
  advance(1.2f);
  // The log starts after the bag has opened, because the bag's own tap plays the same select sound
  // and would make the count 2.
  startAudioLog();
  tap(s.soundButton);
  EXPECT_EQ(audioCalls("play S_Object Select.m4a"), 1);
  EXPECT_EQ(audioCalls("musicPause"), 1);
  EXPECT_EQ(audioCalls("effectsVolume 0"), 1);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(buttons::imageName(s.soundButton), "Setting__Sound_oFF.png");
  EXPECT_FLOAT_EQ(gw::Director::get().audio().effectsVolume(), 0);

  // The switch lives in the global music, so a scene built later must show the off picture and
  // keep the effects volume at 0 without being tapped.
  gwtest::FrameScene* next = open(treatment::kPhase4Settings);
  EXPECT_EQ(buttons::imageName(next->settings.soundButton), "Setting__Sound_oFF.png");
  EXPECT_FLOAT_EQ(gw::Director::get().audio().effectsVolume(), 0);
  tap(next->settings.settingsButton);
  advance(1.2f);
  tap(next->settings.soundButton);
  EXPECT_EQ(audioCalls("musicResume"), 1);
  EXPECT_EQ(audioCalls("effectsVolume 1"), 1);  // the brushing scene's "on" volume
  EXPECT_EQ(music, 1);
  EXPECT_EQ(buttons::imageName(next->settings.soundButton), "Setting__Sound_on.png");
  EXPECT_GT(gw::Director::get().audio().effectsVolume(), 0);
}

TEST_F(SettingsBagTest, DumpShowsTheFrameState) {
  gwtest::FrameConfig config;
  gwtest::FrameScene* scene = run(3, config);
  // Set by hand so that the dump has to show the scene's current values. The other fields are
  // expected as the scene starts with them, and Which_Character is the 3 passed to run.
  scene->treatmentStep = 4;
  scene->selectedTool = 2;
  nlohmann::json state = nlohmann::json::object();
  scene->dumpState(state);
  EXPECT_EQ(state["treatmentStep"], 4);
  EXPECT_EQ(state["selectedTool"], 2);
  EXPECT_EQ(state["bagState"], 2);
  EXPECT_EQ(state["hintState"], 1);
  EXPECT_EQ(state["settingsState"], 1);
  EXPECT_EQ(state["faceIsNormal"], 1);
  EXPECT_EQ(state["loopSoundArmed"], 1);
  EXPECT_EQ(state["Which_Character"], 3);
  EXPECT_EQ(state["music"], 1);
}

// --- played through the real binary ----------------------------------------------------------------

// The settings bag button as drawn: the chair rooms' layer sits 80 lower than the socket close-up's.
struct BagOnScreen {
  const char* scene;
  int y;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter in readable form.
void PrintTo(const BagOnScreen& bag, std::ostream* out) {
  *out << bag.scene << " at y " << bag.y;
}

// A room's bag tapped twice, `gap` frames apart: each case its own game, so they play side by side.
class SettingsBagRetap : public ::testing::TestWithParam<std::tuple<BagOnScreen, int>> {};

TEST_P(SettingsBagRetap, QuickSecondTapOnTheBagTurnsItBackAndStays) {
  // Home, characters, share and sound wait under the bag button until their drop begins.
  const auto& [bag, gap] = GetParam();
  const std::string name = std::string("settings_retap_") + bag.scene + "_" + std::to_string(gap);
  const std::string tap = "tap 684 " + std::to_string(bag.y) + "\n";
  // The first dump comes 3 frames after the second tap, to show that it turned the bag back. The
  // second comes 60 frames later, when the buttons must be at rest.
  gwtest::PlayRun run = gwtest::play(name,
                                     "wait 100\n" + tap + "wait " + std::to_string(gap) + "\n" + tap +
                                         "wait 3\ndump {out}/turned.json\nscreenshot {out}/turned.png\n"
                                         "wait 60\ndump {out}/closed.json\n",
                                     {"--scene", bag.scene});
  ASSERT_EQ(run.exit_code, 0);
  const nlohmann::json turned = run.dump("turned"), closed = run.dump("closed");
  EXPECT_EQ(turned["scene"], bag.scene);
  EXPECT_EQ(turned["state"]["settingsState"], 1);
  // Home waits under the bag button and leads to the title, so an unchanged scene shows that the
  // second tap did not reach it.
  EXPECT_EQ(closed["scene"], bag.scene);
  const nlohmann::json* home = gwtest::findImage(closed["nodes"], "Setting_Home.png");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ((*home)["x"], 300);
  EXPECT_EQ((*home)["y"], 380);
  // A node without a visible entry counts as visible here, so the check passes only if the dump
  // says false outright.
  EXPECT_EQ(gwtest::findImage(closed["nodes"], "Setting_Bag_open.png")->value("visible", true), false);
}

INSTANTIATE_TEST_SUITE_P(EachRoomAndGap, SettingsBagRetap,
                         ::testing::Combine(::testing::Values(BagOnScreen{"Phase_2", 892},
                                                              BagOnScreen{"Phase_3", 812},
                                                              BagOnScreen{"Phase_4", 812}),
                                            ::testing::Values(2, 10, 20, 32)),
                         [](const ::testing::TestParamInfo<SettingsBagRetap::ParamType>& info) {
                           // Builds names such as Phase_2_gap10. Test names must be unique within
                           // the suite, so both the room and the gap go in.
                           return std::string(std::get<0>(info.param).scene) + "_gap" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(SettingsBagPlay, ToolPickedWhileTheBagOpensKeepsItOff) {
  // The tool is picked before the settings buttons arrive and stays in hand; a second finger then
  // goes down where a usable settings button would fire at once.
  struct Case {
    const char* scene;
    int tool_y;   // the tool button picked (the first tool due)
    int probe_y;  // the second finger: on the bag button, or where home has dropped to
  };
  // On screen 812 is the bag button, where home waits at layer y 380, an offset of 432. Home's
  // open place at 245 is therefore drawn at 677, the other probe.
  const Case cases[] = {{"Phase_1", 787, 812}, {"Phase_3", 647, 677}, {"Phase_3", 647, 812}};
  for (const Case& c : cases) {
    const std::string name = std::string("settings_tool_") + c.scene + "_" + std::to_string(c.probe_y);
    SCOPED_TRACE(name);
    const std::string probe = std::to_string(c.probe_y);
    // Finger 0 takes the tool 3 frames after the bag is tapped and stays down. Finger 1 lands 70
    // frames later, when the settings buttons would long be out and usable had the tool not turned
    // them off. The dump is taken with both fingers still down.
    gwtest::PlayRun run = gwtest::play(name,
                                       "wait 100\ntap 684 812\nwait 3\ndown 109 " + std::to_string(c.tool_y) +
                                           " 0\nwait 70\ndown 684 " + probe +
                                           " 1\nwait 2\ndump {out}/held.json\n"
                                           "screenshot {out}/held.png\nup 684 " +
                                           probe + " 1\nup 109 " + std::to_string(c.tool_y) + " 0\nwait 2\n",
                                       {"--scene", c.scene});
    ASSERT_EQ(run.exit_code, 0);
    const nlohmann::json held = run.dump("held");
    EXPECT_EQ(held["scene"], c.scene);
    EXPECT_EQ(held["state"]["selectedTool"], 1);  // the first tool of the bag
    // The bag still counts as open while the tool hides it.
    EXPECT_EQ(held["state"]["settingsState"], 2);
    // The bag's sound and the pick's; the second finger fired nothing.
    int selects = 0;
    for (const std::string& line : run.audioLines())
      selects += line.rfind("play S_Object Select.m4a", 0) == 0;
    EXPECT_EQ(selects, 2);
  }
}

}  // namespace
}  // namespace settings_bag_test
