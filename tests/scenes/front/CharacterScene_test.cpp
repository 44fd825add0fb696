// The character selection turntable played through the real binary.
#include <gtest/gtest.h>

#include "support/play_script.h"

namespace {

using gwtest::findAudio;
using gwtest::play;

const std::vector<std::string> kSelect = {"--scene", "CharacterScene"};

// A left swipe over the front patient (the finger moves left), then a wait past the 0.3 s turn.
const char* kLeftSwipe = "drag 384 500 250 500 4\nwait 25\n";
// The mirror of the left swipe: the finger travels 136 to the right in four frames, followed by
// the same wait.
const char* kRightSwipe = "drag 384 500 520 500 4\nwait 25\n";

TEST(CharacterScene, EachSwipeTurnsOnePlace) {
  struct Case {
    const char* name;
    std::string moves;
    int left_turn_state, front_patient;
  };
  auto times = [](const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // The turntable has four places. A left swipe takes the state from 1 to 2, 3, 4 and back to 1,
  // while the front patient goes 1, 4, 3, 2 and 1; a right swipe runs both the other way. In the
  // last case the finger keeps moving for 30 frames, longer than the turn of 18, and still turns
  // one place.
  const Case cases[] = {
      {"left_1", times(kLeftSwipe, 1), 2, 4},
      {"left_2", times(kLeftSwipe, 2), 3, 3},
      {"left_4", times(kLeftSwipe, 4), 1, 1},
      {"right_1", times(kRightSwipe, 1), 4, 2},
      {"right_3", times(kRightSwipe, 3), 2, 4},
      {"right_4", times(kRightSwipe, 4), 1, 1},
      {"long_left", "drag 384 500 10 480 30\nwait 25\n", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = play(std::string("select_") + c.name, "wait 5\n" + c.moves + "dump {out}/end.json\n", kSelect);
    ASSERT_EQ(run.exit_code, 0);
    auto state = run.dump("end")["state"];
    EXPECT_EQ(state["leftTurnState"], c.left_turn_state);
    EXPECT_EQ(state["frontPatient"], c.front_patient);
    // The wait after each swipe outlasts the turn, so the scene must be idle again.
    EXPECT_EQ(state["busy"], 0);
  }
}

TEST(CharacterScene, TurnTakesThreeTenthsAndIgnoresSwipesMeanwhile) {
  // The drag's first move (frame 6) starts the turn; its move ends 18 frames later.
  auto run = play("select_busy",
                  "wait 5\ndrag 384 500 250 500 2\ndump {out}/turning.json\n"
                  "drag 384 500 250 500 2\nwait 25\ndump {out}/end.json\n",
                  kSelect);
  ASSERT_EQ(run.exit_code, 0);
  // The dump is on frame 8, two frames into the turn. The second drag moves on frames 9 and 10,
  // long before the turn ends at about frame 24, so it has to be ignored.
  EXPECT_EQ(run.dump("turning")["state"]["busy"], 100);
  auto end = run.dump("end")["state"];
  EXPECT_EQ(end["frontPatient"], 4);  // the second swipe came during the turn
  EXPECT_EQ(end["busy"], 0);
}

TEST(CharacterScene, SwipeOnTheBackgroundTurnsNothing) {
  // The height of 950 is above the patients. The finger travels 284, more than twice as far as in
  // a swipe that turns, so only the place it starts from can explain the result.
  auto run =
      play("select_background", "wait 5\ndrag 384 950 100 950 4\nwait 25\ndump {out}/end.json\n", kSelect);
  EXPECT_EQ(run.dump("end")["state"]["frontPatient"], 1);
}

TEST(CharacterScene, LiftingOnTheFrontPatientPicksItHalfASecondLater) {
  // The tap lifts on frame 36. The first dump is 29 frames later and the second 31, one on each
  // side of the half second, which is 30 frames.
  auto run = play("select_pick",
                  "wait 5\n" + std::string(kLeftSwipe) +
                      "tap 384 500\nwait 29\ndump {out}/waiting.json\n"
                      "wait 2\ndump {out}/opened.json\n",
                  kSelect);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("waiting")["scene"], "CharacterScene");
  // The choice is stored at once, while the selection scene is still showing.
  EXPECT_EQ(run.dump("waiting")["state"]["Which_Character"], 4);
  EXPECT_EQ(run.dump("opened")["scene"], "Phase_1");
  EXPECT_TRUE(run.logged("out"));
  EXPECT_GE(findAudio(run.audioLines(), "play S_Object Select.m4a"), 0);
}

TEST(CharacterScene, TwoQuickTapsOpenTheLevelOnce) {
  // The second tap goes down 10 frames after the first lift, within the 30 frames before the level
  // opens.
  auto run = play("select_double",
                  "wait 30\ntap 384 500\nwait 10\ntap 384 500\nwait 40\ndump {out}/end.json\n", kSelect);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("end")["scene"], "Phase_1");
  EXPECT_EQ(run.logCount("out"), 2);
}

TEST(CharacterScene, ATouchBegunInTheFirstHalfSecondPicksNothing) {
  // The scene enters in frame 0; a touch at the cursor F begins F frames later.
  struct Case {
    int begins;  // frame of the down
    bool picks;
  };
  // Half a second is 30 frames, so 25 and 35 lie close to the limit on either side.
  const Case cases[] = {{1, false}, {10, false}, {25, false}, {35, true}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.begins);
    auto run =
        play("select_early_" + std::to_string(c.begins),
             "wait " + std::to_string(c.begins) + "\ntap 384 500\nwait 40\ndump {out}/end.json\n", kSelect);
    ASSERT_EQ(run.exit_code, 0);
    // The 40 frames after the lift exceed the half second a pick takes to open, so an accepted
    // touch would show by now.
    EXPECT_EQ(run.dump("end")["scene"], c.picks ? "Phase_1" : "CharacterScene");
  }
}

TEST(CharacterScene, LiftingOnASidePatientPicksNothing) {
  // The wait of 30 gets past the time in which new touches are ignored, so it is the place of the
  // tap that keeps it from picking.
  auto run = play("select_side", "wait 30\ntap 40 500\nwait 40\ndump {out}/end.json\n", kSelect);
  EXPECT_EQ(run.dump("end")["scene"], "CharacterScene");
  EXPECT_EQ(run.dump("end")["state"]["Which_Character"], 1);
}

TEST(CharacterScene, PickSurvivesVisitsAndBackReturnsToTheTitle) {
  // Pressed three times in one frame: still one change of scene, to the title.
  auto run = play("select_back",
                  "wait 5\nback\nback\nback\nwait 2\ndump {out}/title.json\nwait 60\ndump {out}/later.json\n",
                  {"--scene", "CharacterScene", "--character", "3"});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("title")["scene"], "StartupScene");
  // The run starts with patient 3 instead of the usual 1, so a reset on the way to the title would
  // show.
  EXPECT_EQ(run.dump("title")["state"]["Which_Character"], 3);
  // A second change of scene left over from the other key presses would have happened within these
  // 60 frames.
  EXPECT_EQ(run.dump("later")["scene"], "StartupScene");
  EXPECT_EQ(findAudio(run.audioLines(), "play S_Object Select.m4a"), -1);  // the back key is silent
  EXPECT_TRUE(run.logged("Host: open-URL request: market://details?id=com.orvane.grinwell"));
}

}  // namespace
