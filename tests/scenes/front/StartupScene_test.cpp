// The title scene played through the real binary.
#include <gtest/gtest.h>

#include "support/play_script.h"

namespace {

using gwtest::findAudio;
using gwtest::findImage;
using gwtest::node;
using gwtest::play;

// Counts the lines that begin with the text. rfind with position 0 can match at the start of the
// line and nowhere else.
int count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(text, 0) == 0;
  return n;
}

TEST(StartupScene, EntranceTimeline) {
  // Frame 0 builds and enters the scene; its actions take their first step in frame 1.
  auto run = play("title_timeline",
                  "wait 31\ndump {out}/f31.json\n"
                  "wait 12\ndump {out}/f43.json\n"
                  "wait 12\ndump {out}/f55.json\n"
                  "wait 60\ndump {out}/f115.json\n"
                  "wait 64\ndump {out}/f179.json\n"
                  "wait 2\ndump {out}/f181.json\nscreenshot {out}/title.png\n");
  ASSERT_EQ(run.exit_code, 0);
  auto f31 = run.dump("f31"), f43 = run.dump("f43"), f55 = run.dump("f55");
  auto f115 = run.dump("f115"), f179 = run.dump("f179"), f181 = run.dump("f181");
  EXPECT_EQ(f31["scene"], "StartupScene");
  EXPECT_NEAR(node(f31, "Title_Image.png").value("scaleX", 0.0), 1.2, 0.01);   // overshoot at 0.5 s
  EXPECT_NEAR(node(f43, "Title_Image.png").value("scaleX", 0.0), 1.0, 0.001);  // settled by 0.7 s
  EXPECT_NEAR(node(f43, "Title_Image.png").value("y", 0.0), 647, 0.01);
  EXPECT_NEAR(node(f55, "Play_btn.png").value("x", 0.0), 384, 0.01);  // dropped in by 0.9 s
  EXPECT_NEAR(node(f55, "Play_btn.png").value("y", 0.0), 268, 0.01);
  EXPECT_NEAR(node(f115, "Sound_on.png").value("x", 0.0), 618, 0.01);  // bounced in by 1.9 s
  EXPECT_NEAR(node(f115, "Sound_on.png").value("y", 0.0), 193, 0.01);
  // The gallery button falls beside it, at the same time.
  EXPECT_NEAR(node(f55, "Gallery_Button.png").value("y", 0.0), 1693, 0.01);
  EXPECT_NEAR(node(f115, "Gallery_Button.png").value("x", 0.0), 150, 0.01);
  EXPECT_NEAR(node(f115, "Gallery_Button.png").value("y", 0.0), 193, 0.01);
  EXPECT_EQ(node(f181, "Gallery_Button.png").value("actions", -1), 0);  // only the sound button pulses
  EXPECT_EQ(node(f179, "Sound_on.png").value("actions", -1), 0);
  EXPECT_EQ(node(f181, "Sound_on.png").value("actions", -1), 1);  // first pulse at 3 s
  EXPECT_EQ(node(f181, "More.png").value("x", 0.0), 17200);

  auto audio = run.audioLines();
  ASSERT_GE(audio.size(), 2u);
  EXPECT_EQ(audio[0], "music Background_Music.m4a loop=1");
  EXPECT_EQ(audio[1], "musicVolume 0.5");
}

TEST(StartupScene, PlayButtonIsHitOnlyWhereItIsNow) {
  // The first run only finds out where the button is on frame 48. The next two repeat the same
  // wait and tap on that frame, which works because the entrance runs the same way each time.
  auto probe = play("title_play_probe", "wait 48\ndump {out}/f48.json\n");
  ASSERT_EQ(probe.exit_code, 0);
  auto f48 = probe.dump("f48");
  const nlohmann::json& moving = node(f48, "Play_btn.png");
  float x = moving.value("x", 0.0f), y = moving.value("y", 0.0f);
  // The button comes to rest at y 268. Were it nearly there already, the miss below would prove
  // nothing.
  ASSERT_GT(y, 300);  // still on its way down

  // Taps the resting place while the button is still above it.
  auto miss = play("title_play_miss", "wait 48\ntap 384 268\nwait 5\ndump {out}/after.json\n");
  EXPECT_EQ(miss.dump("after")["scene"], "StartupScene");

  char tap[80];
  std::snprintf(tap, sizeof tap, "wait 48\ntap %.1f %.1f\nwait 5\ndump {out}/after.json\n", x, y);
  auto hit = play("title_play_hit", tap);
  EXPECT_EQ(hit.dump("after")["scene"], "CharacterScene");
  EXPECT_GE(findAudio(hit.audioLines(), "play S_Object Select.m4a"), 0);
}

TEST(StartupScene, SoundSwitchIsSharedAcrossScenes) {
  // Off on the title, over to the selection and back, then on again.
  auto run = play("title_sound",
                  "wait 130\ntap 618 193\nwait 10\ndump {out}/off.json\n"
                  "tap 384 268\nwait 10\ndump {out}/select.json\n"
                  "tap 660 830\nwait 2\ndump {out}/back.json\nscreenshot {out}/title_sound_off.png\n"
                  "wait 130\ntap 618 193\nwait 10\ndump {out}/on.json\n");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("off")["state"]["music"], 0);
  EXPECT_NE(findImage(run.dump("off")["nodes"], "Sound_off.png"), nullptr);
  EXPECT_EQ(run.dump("select")["scene"], "CharacterScene");
  auto back = run.dump("back");
  EXPECT_EQ(back["scene"], "StartupScene");
  EXPECT_NE(findImage(back["nodes"], "Sound_off.png"), nullptr);  // from the first frame of its entrance
  EXPECT_EQ(run.dump("on")["state"]["music"], 1);
  EXPECT_NE(findImage(run.dump("on")["nodes"], "Sound_on.png"), nullptr);

  auto audio = run.audioLines();
  int pause = findAudio(audio, "musicPause");
  ASSERT_GE(pause, 0);
  // Switching off writes two lines in a row, the pause and then the effects volume; switching on
  // does the same with the resume and a volume of 10.
  EXPECT_EQ(audio[pause + 1], "effectsVolume 0");
  // The search starts at the pause, so a resume from before it would not count.
  int resume = findAudio(audio, "musicResume", pause);
  ASSERT_GT(resume, pause);
  EXPECT_EQ(audio[resume + 1], "effectsVolume 10");
  // The title built with sound off left the music paused: the only resume is the switch's.
  EXPECT_EQ(findAudio(audio, "musicResume", resume + 1), -1);
}

TEST(StartupScene, TheGalleryButtonLeadsToTheGalleryOnceItIsThere) {
  struct Case {
    const char* name;
    std::string touches;
    const char* scene;
    int clicks;
  };
  const Case cases[] = {
      {"before_it_falls", "wait 70\ntap 150 193\n", "StartupScene", 0},
      {"landed", "wait 120\ntap 150 193\n", "Gallery", 1},
      {"beside_it", "wait 120\ntap 240 193\n", "StartupScene", 0},
      // Play and the gallery in one frame: the first change asked for wins, the other is not asked at all.
      {"with_play", "wait 120\ndown 384 268 0\ndown 150 193 1\nwait 1\nup 384 268 0\nup 150 193 1\n",
       "CharacterScene", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = play(std::string("title_gallery_") + c.name, c.touches + "wait 5\ndump {out}/after.json\n");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.dump("after")["scene"], c.scene);
    EXPECT_EQ(count(run.audioLines(), "play S_Object Select.m4a"), c.clicks);
  }
}

TEST(StartupScene, BackKeyAsksForTheWebViewAndStays) {
  auto run = play("title_back", "wait 10\nback\nwait 2\ndump {out}/after.json\n");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("after")["scene"], "StartupScene");
  auto log = run.logLines();
  auto open = std::find(log.begin(), log.end(), "Open Web View......");
  ASSERT_NE(open, log.end());
  // Searches from the web view line onwards, so the key line has to come after it.
  EXPECT_NE(std::find(open, log.end(), "Back Key Click"), log.end());
}

TEST(StartupScene, TouchesOffTheDesignAreaAndRepeatedBackKeysAreHarmless) {
  // The window is wider than the design area: at a height of 900 the area takes 675 of the 1000,
  // so there is view on both sides of it. Two fingers are also held at once and lifted one after
  // the other.
  auto run = play("title_bad_input",
                  "wait 5\ntap -500 -500\ntap 99999 99999\ntap 384 -40\n"
                  "down 10 10 0\ndown 600 600 1\nmove 20 20 0\nup 20 20 0\nup 600 600 1\n"
                  "back\nback\nback\nwait 2\ndump {out}/after.json\n",
                  {"--window", "1000x900"});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("after")["scene"], "StartupScene");
}

TEST(StartupScene, DoubleTapOnPlayShowsTheChoiceAndStaysThere) {
  // The front patient of the new scene covers the upper half of play; the second tap lands on it.
  struct Case {
    int x, y, gap;
  };
  // Play has landed by frame 55, well before the first tap on 70. Even the longest gap puts the
  // second tap 20 frames after the first lift, inside the half second in which the selection scene
  // ignores new touches.
  const Case cases[] = {{384, 290, 11}, {384, 290, 5}, {384, 290, 20}, {340, 300, 11}, {384, 268, 11}};
  for (const Case& c : cases) {
    const std::string name =
        "title_double_play_" + std::to_string(c.x) + "_" + std::to_string(c.y) + "_" + std::to_string(c.gap);
    SCOPED_TRACE(name);
    const std::string tap = "tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    auto run = play(name, "wait 70\n" + tap + "wait " + std::to_string(c.gap) + "\n" + tap +
                              "wait 40\ndump {out}/choice.json\nscreenshot {out}/choice.png\n"
                              // a choice made afterwards still counts
                              "wait 20\ntap 384 500\nwait 40\ndump {out}/picked.json\n");
    ASSERT_EQ(run.exit_code, 0);
    // The dump is taken 40 frames after the second lift. A pick opens its level after 30, so a
    // second tap that counted would already show Phase_1 here.
    EXPECT_EQ(run.dump("choice")["scene"], "CharacterScene");
    EXPECT_EQ(run.dump("picked")["scene"], "Phase_1");
    EXPECT_EQ(count(run.audioLines(), "play S_Object Select.m4a"), 2);  // play, then the pick
  }
}

TEST(StartupScene, TwoFingersOnPlayInOneFrameOpenOneChoice) {
  // Both points are on the button, and both fingers go down in one frame and lift together in the
  // next.
  auto run = play("title_two_fingers",
                  "wait 70\ndown 384 268 0\ndown 400 280 1\nwait 1\nup 384 268 0\nup 400 280 1\n"
                  "wait 5\ndump {out}/choice.json\n");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("choice")["scene"], "CharacterScene");
  // Two openings in a row would end in the same scene, so the log and sound lines are counted as
  // well.
  EXPECT_EQ(run.logCount("Host: open-URL request: market://details?id=com.orvane.grinwell"), 1);
  EXPECT_EQ(count(run.audioLines(), "play S_Object Select.m4a"), 1);
}

TEST(StartupScene, SoundSwitchTappedInMidAirLandsAndKeepsItsPulse) {
  // It falls from 1.4 s to 1.9 s (frames 84 to 114); each tap hits it where it is at that frame.
  for (int frame : {97, 100, 104, 110}) {
    SCOPED_TRACE(frame);
    const std::string at = "wait " + std::to_string(frame) + "\n";
    // As with the play button, a first run finds the switch at the given frame, and a second run
    // taps it there on the same frame.
    auto probe = play("title_sound_probe_" + std::to_string(frame), at + "dump {out}/probe.json\n");
    ASSERT_EQ(probe.exit_code, 0);
    const nlohmann::json probed = probe.dump("probe");
    const nlohmann::json& falling = node(probed, "Sound_on.png");
    const float x = falling.value("x", 0.0f), y = falling.value("y", 0.0f);
    // The resting height is 193, so anything above 230 is still clearly falling.
    ASSERT_GT(y, 230);  // in the air, on screen
    ASSERT_LT(y, 1024);

    char tap[40];
    std::snprintf(tap, sizeof tap, "tap %.1f %.1f\n", x, y);
    // The tap lifts one frame after it goes down, which leaves 181 - frame - 1 frames until the
    // pulse. For frame 97 that is 83: 40 up to the landing dump on frame 138, then 43 up to frame
    // 181.
    const int until_pulse = 181 - frame - 1;
    auto run = play("title_sound_midair_" + std::to_string(frame),
                    at + tap + "wait 40\ndump {out}/landed.json\nscreenshot {out}/landed.png\nwait " +
                        std::to_string(until_pulse - 40) + "\ndump {out}/pulse.json\n");
    ASSERT_EQ(run.exit_code, 0);
    const nlohmann::json landed = run.dump("landed");
    EXPECT_EQ(landed["state"]["music"], 0);  // the tap switched the sound off
    // The switch now shows its other image, so it has to be looked up under that name.
    const nlohmann::json& button = node(landed, "Sound_off.png");
    EXPECT_NEAR(button.value("x", 0.0), 618, 0.01);
    EXPECT_NEAR(button.value("y", 0.0), 193, 0.01);
    const nlohmann::json pulse = run.dump("pulse");
    const nlohmann::json& pulsing = node(pulse, "Sound_off.png");
    EXPECT_NEAR(pulsing.value("y", 0.0), 193, 0.01);
    // The pulse comes on the same frame as in an entrance without a tap, so the tap has neither
    // cut short nor restarted the switch's sequence.
    EXPECT_EQ(pulsing.value("actions", -1), 1);  // the first pulse at 3 s
  }
}

}  // namespace
