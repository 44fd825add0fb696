// The examination scene played through the real binary: the whole phase for
// each patient, and the ways a child can go wrong on the way. Script points
// are screen points; the scene lifts every touch by 80 (its layer sits 80
// lower), so a script y of Y reaches the scene's y + 80.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/tour/tour.h"
#include "support/play_script.h"
#include "support/script_text.h"

namespace phase_1_test {
namespace {

using namespace gwtest::script_text;

using gwtest::findAudio;
using gwtest::node;
using gwtest::play;
using gwtest::PlayRun;

std::vector<std::string> args(int patient) {
  return {"--scene", "Phase_1", "--character", std::to_string(patient), "--seed", "7"};
}

// Tool buttons of the open bag as drawn (the layer's 80 down included): button k at y.
constexpr float kButtonX = 109;
constexpr float kButtonY[6] = {0, 237, 372, 507, 647, 787};
constexpr float kNextX = 684, kNextY = 682;

// The steps of the room as the demo's tour walks them, each done the natural way; the bag has its
// buttons out again at the end of each.
const grinwell::tour::Room kRoom = grinwell::tour::examination();
using grinwell::tour::phase1::pickAndDrag;
using grinwell::tour::phase1::rubbing;
const std::string kWaitBag = "wait 90\n";
const std::string& kStart = kRoom.step("settle");
const std::string& kFilmHolder = kRoom.step("film holder");
const std::string& kXray = kRoom.step("x-ray");
const std::string& kWrapperLaid = kRoom.step("wrapper laid");
const std::string& kWrapping = kRoom.step("wrapping");
const std::string& kRubbing = kRoom.step("rubbing");
const std::string& kInjectionPlaced = kRoom.step("injection placed");
const std::string& kPushing = kRoom.step("pushing");

const std::string kUpToStep2 = kStart + kFilmHolder;
const std::string kUpToStep3 = kUpToStep2 + kXray;
const std::string kUpToStep4 = kUpToStep3 + kWrapperLaid + kWrapping;
const std::string kUpToStep5 = kUpToStep4 + kRubbing;
const std::string kUpToStep6 = kUpToStep5 + kInjectionPlaced;

int stepOf(const PlayRun& run, const std::string& name) {
  return run.dump(name)["state"].value("treatmentStep", -1);
}

// The whole phase once for each patient (each case its own run, so they play side by side).
class Phase1EachPatient : public ::testing::TestWithParam<int> {};

TEST_P(Phase1EachPatient, WholePhase) {
  const int patient = GetParam();
  const std::string script =
      kStart + shot("1_start") + dump("step1") + kFilmHolder + shot("2_film_placed") + dump("step2") +
      pickAndDrag(4, 100, 300) + "wait 30\n" + shot("3_xray_room") + up(100, 300) + "wait 270\n" +
      "wait 30\n" + dump("film") + shot("4_xray_film") + "wait 60\n" + shot("4_xray_done") + dump("step3") +
      kWrapperLaid + shot("5_wrapper_laid") + kWrapping + shot("6_blood") + dump("step4") + kRubbing +
      shot("7_rubbed") + dump("step5") + kInjectionPlaced + shot("8_injection_placed") + dump("step6") +
      kPushing + "wait 30\n" + shot("9_done") + dump("end");
  PlayRun run = play("phase1_patient" + std::to_string(patient), script, args(patient));
  ASSERT_EQ(run.exit_code, 0);
  for (int step = 1; step <= 6; ++step) EXPECT_EQ(stepOf(run, "step" + std::to_string(step)), step);
  // The x-ray film shows over the room once the timer has run out, the wrapper already due; then it leaves.
  const nlohmann::json film = node(run.dump("film"), "Xray_Film.png");
  EXPECT_EQ(film.value("x", 0.0), 384);
  EXPECT_EQ(film.value("opacity", 0), 255);
  EXPECT_EQ(stepOf(run, "film"), 3);
  EXPECT_EQ(node(run.dump("step4"), "Xray_Film.png").value("opacity", -1), 0);
  // The used wrapper has left with the wrapping.
  const nlohmann::json wrapper = node(run.dump("step4"), "Skin_Wrapper.png");
  EXPECT_EQ(wrapper.value("opacity", -1), 0);
  EXPECT_GT(wrapper.value("x", 0.0), 768);

  const nlohmann::json end = run.dump("end");
  EXPECT_EQ(end["scene"], "Phase_1");
  EXPECT_EQ(end["state"]["treatmentStep"], 6);
  EXPECT_EQ(end["state"]["phaseComplete"], 1);
  EXPECT_EQ(end["state"]["wrapCounter"], 8);
  EXPECT_EQ(end["state"]["Which_Character"], patient);
  // The settings bag is back and next pulses.
  const nlohmann::json next = node(end, "Setting_Next.png");
  EXPECT_EQ(next.value("opacity", 0), 255);
  EXPECT_GE(next.value("actions", 0), 1);
  EXPECT_EQ(node(end, "Setting_Bag_close.png").value("opacity", 0), 255);
  const std::string skin = "Character" + std::to_string(patient) + "_Top_Skin_Default.png";
  EXPECT_FALSE(node(end, skin).empty());

  // The sounds of the phase in their order, the thank-you once.
  const auto audio = run.audioLines();
  int at = 0;
  for (const char* sound :
       {"play S_X ray Place.m4a loop=0", "play Clock.m4a loop=0", "play S_Radiation MAchine.m4a loop=0"}) {
    at = findAudio(audio, sound, at);
    ASSERT_GE(at, 0) << sound;
  }
  for (int frame = 1; frame <= 7; ++frame) {
    at = findAudio(audio, "play S_Skin Wraper.m4a loop=0", at + 1);
    ASSERT_GE(at, 0) << "wrapping frame " << frame;
  }
  EXPECT_LT(findAudio(audio, "play S_Skin Wraper.m4a", at + 1), 0);
  for (const char* sound :
       {"play ouch_sound.mp3 loop=0", "play S_Rubbing.m4a loop=1", "play ouch_sound.mp3 loop=0",
        "play S_injection.m4a loop=1", "play Thank_You.mp3 loop=0"}) {
    at = findAudio(audio, sound, at + 1);
    ASSERT_GE(at, 0) << sound;
  }
  EXPECT_LT(findAudio(audio, "play Thank_You.mp3", at + 1), 0);
}
INSTANTIATE_TEST_SUITE_P(Patients, Phase1EachPatient, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Patient" + std::to_string(info.param);
                         });

TEST(Phase1, BloodFadesFiveAPerMoveAndTheSyringeEmptiesAfter47Pushes) {
  // Over the blood from the first move at (355, 140); 29 more moves keep the tip on it.
  // Down from the button the tip stays left of the blood; one move then brings it over.
  std::string script = kUpToStep4 + down(kButtonX, kButtonY[2]) + moves(kButtonX, kButtonY[2], 109, 60, 10) +
                       moves(109, 60, 355, 140, 1) + dump("first_over") + moves(355, 140, 326, 111, 29) +
                       dump("thirty_over") + moves(326, 111, 376, 151, 21) + dump("fifty_one") +
                       up(376, 151) + kWaitBag + kInjectionPlaced + down(430, 420) +
                       moves(430, 420, 336, 232, 47) + dump("pushed_47") + moves(336, 232, 334, 228, 1) +
                       dump("emptied") + up(334, 228) + "wait 60\n";
  PlayRun run = play("phase1_counts", script, args(1));
  ASSERT_EQ(run.exit_code, 0);
  const std::string blood = "Character_Blood_effect_after_Dent_Remove.png";
  EXPECT_EQ(node(run.dump("first_over"), blood)["opacity"], 250);
  EXPECT_EQ(node(run.dump("thirty_over"), blood)["opacity"], 255 - 5 * 30);
  EXPECT_EQ(node(run.dump("fifty_one"), blood)["opacity"], 0);
  EXPECT_EQ(stepOf(run, "fifty_one"), 5);

  const nlohmann::json pushed = run.dump("pushed_47");
  EXPECT_EQ(pushed["state"]["phaseComplete"], 0);
  EXPECT_NEAR(node(pushed, "Injection_Part_1.png")["x"].get<double>(), 378 - 0.5 * 47, 1e-3);
  EXPECT_NEAR(node(pushed, "Injection_Part_2.png")["scaleY"].get<double>(), 1 - 0.02 * 47, 1e-4);
  EXPECT_EQ(run.dump("emptied")["state"]["phaseComplete"], 1);
  // The praise of the done room first, the thank-you once it has been said.
  const int praise = findAudio(run.audioLines(), "play Praise_Great_Job.mp3");
  ASSERT_GE(praise, 0);
  EXPECT_GT(findAudio(run.audioLines(), "play Thank_You.mp3", praise), praise);
}

TEST(Phase1, XrayMachineSnapsOnlyInsideItsBand) {
  // The scene's y is the script's + 80: 290 → 370 and 310 → 390 are the open bounds.
  struct Case {
    const char* name;
    float x, y;
    bool placed;
  };
  const Case cases[] = {{"y370", 100, 290, false}, {"y390", 100, 310, false},     {"x120", 120, 300, false},
                        {"y371", 100, 291, true},  {"y389_x119", 119, 309, true}, {"far_left", 1, 300, true}};
  std::string script = kUpToStep2 + down(kButtonX, kButtonY[4]) + moves(kButtonX, kButtonY[4], 300, 600, 10);
  int n = 0;
  for (const Case& c : cases)
    if (!c.placed) script += moves(300, 600, c.x, c.y, 1) + dump(c.name) + moves(c.x, c.y, 300, 600, 1);
  for (const Case& c : cases)
    if (c.placed) {
      // Each placed case needs its own run (placing ends the drag).
      PlayRun run = play(std::string("phase1_band_") + c.name,
                         kUpToStep2 + pickAndDrag(4, 300, 600, 10) + moves(300, 600, c.x, c.y, 1) +
                             dump("at") + "wait 267\n" + dump("before") + "wait 3\n" + dump("after"),
                         args(1));
      ASSERT_EQ(run.exit_code, 0);
      const nlohmann::json at = run.dump("at");
      SCOPED_TRACE(c.name);
      EXPECT_EQ(at["state"]["selectedTool"], 0);
      EXPECT_EQ(node(at, "Xray_Machine.png")["x"], 100);
      EXPECT_EQ(node(at, "Xray_Machine.png")["y"], 380);
      EXPECT_GE(findAudio(run.audioLines(), "play Clock.m4a"), 0);
      // The timer runs 4.5 s (270 frames) from the placing move.
      EXPECT_EQ(stepOf(run, "before"), 2);
      EXPECT_EQ(stepOf(run, "after"), 3);
      EXPECT_EQ(node(run.dump("after"), "Small_Character_1_1.png")["visible"], false);
      ++n;
    }
  PlayRun run = play("phase1_band_outside", script, args(1));
  ASSERT_EQ(run.exit_code, 0);
  for (const Case& c : cases) {
    if (c.placed) continue;
    SCOPED_TRACE(c.name);
    const nlohmann::json at = run.dump(c.name);
    EXPECT_EQ(at["state"]["selectedTool"], 2);
    EXPECT_EQ(node(at, "Xray_Machine.png")["x"], c.x);
    EXPECT_EQ(node(at, "Xray_Machine.png")["y"], c.y + 80);
  }
  EXPECT_LT(findAudio(run.audioLines(), "play Clock.m4a"), 0);
  EXPECT_EQ(n, 3);
}

TEST(Phase1, DroppedToolsSlideOffAndTheStepStays) {
  // Each tool is first let go away from its place, then used properly.
  auto drop = [](int k, const std::string& name) {
    return pickAndDrag(k, 200, 950, 10) + up(200, 950) + "wait 40\n" + dump(name) + "wait 50\n";
  };
  const std::string script = kStart + drop(5, "film_dropped") + kFilmHolder + pickAndDrag(4, 200, 950, 10) +
                             dump("xray_held") + up(200, 950) + "wait 40\n" + dump("xray_dropped") +
                             "wait 50\n" + kXray + drop(3, "wrapper_dropped") + kWrapperLaid + kWrapping +
                             drop(2, "rubbing_dropped") + kRubbing + drop(1, "injection_dropped") +
                             kInjectionPlaced + kPushing + dump("end");
  PlayRun run = play("phase1_drops", script, args(2));
  ASSERT_EQ(run.exit_code, 0);
  struct Case {
    const char* dump;
    int step;
    const char* image;
  };
  for (const Case& c :
       {Case{"film_dropped", 1, "XRAY_down_side.png"}, Case{"xray_dropped", 2, "Xray_Machine.png"},
        Case{"wrapper_dropped", 3, "Skin_Wrapper.png"}, Case{"rubbing_dropped", 4, "Skin_Rubbing_Tool.png"},
        Case{"injection_dropped", 5, "Injection_Part_1.png"}}) {
    SCOPED_TRACE(c.dump);
    const nlohmann::json d = run.dump(c.dump);
    EXPECT_EQ(d["state"]["treatmentStep"], c.step);
    EXPECT_EQ(d["state"]["selectedTool"], 0);
    EXPECT_EQ(d["state"]["bagState"], 2);
    EXPECT_EQ(d["state"]["hintState"], 1);
    EXPECT_EQ(node(d, c.image)["x"], -500);
  }
  // The x-ray room while the machine is held, the chair back once it is dropped.
  const nlohmann::json held = run.dump("xray_held"), dropped = run.dump("xray_dropped");
  EXPECT_EQ(node(held, "Small_Character_2_1.png")["visible"], true);
  EXPECT_EQ(node(held, "Background_Seat.png")["visible"], false);
  EXPECT_EQ(node(held, "Xray_Machine_Indicator.png")["visible"], true);
  EXPECT_EQ(node(dropped, "Small_Character_2_1.png")["visible"], false);
  EXPECT_EQ(node(dropped, "Background_Seat.png")["visible"], true);
  EXPECT_EQ(node(dropped, "Xray_Machine_Indicator.png")["visible"], false);
  EXPECT_EQ(node(dropped, "Character2_BodyImage.png")["visible"], true);
  // The dropped syringe leaves its mark where it was.
  EXPECT_EQ(node(run.dump("injection_dropped"), "Injection_Indicator.png")["x"], 266);
  EXPECT_EQ(run.dump("end")["state"]["phaseComplete"], 1);
}

TEST(Phase1, WrongButtonsDoNothingAndNextLeavesAtAnyTime) {
  std::string script = kStart;
  for (int k : {1, 2, 3, 4})
    script += "tap 109 " + std::to_string(static_cast<int>(kButtonY[k])) + "\nwait 30\n";
  script += dump("after_wrong") + "down 384 1024\nwait 1\n" + dump("top") + up(384, 1024) + kFilmHolder +
            pickAndDrag(4, 100, 300) + up(100, 300) + "wait 60\n" +
            "tap 384 600\nwait 5\ntap 384 600\nwait 30\n" + dump("double_tap") + "wait 300\n" +
            fmt("tap %.0f %.0f\nwait 2\n", kNextX, kNextY) + dump("next");
  PlayRun run = play("phase1_wrong_next", script, args(3));
  ASSERT_EQ(run.exit_code, 0);
  const nlohmann::json wrong = run.dump("after_wrong");
  EXPECT_EQ(wrong["state"]["selectedTool"], 0);
  EXPECT_EQ(wrong["state"]["bagState"], 2);
  // Selection sounds: the film holder, the machine and next; none for the wrong buttons.
  int selects = 0;
  for (const std::string& line : run.audioLines()) selects += line.rfind("play S_Object Select.m4a", 0) == 0;
  EXPECT_EQ(selects, 3);
  // A touch at the top of the screen lies 80 above the design area.
  EXPECT_NEAR(run.dump("top")["state"]["touchPoint"][1].get<double>(), 1104, 1e-3);
  // The machine stands at x 100, not at the guarded 150: the double tap still reacts.
  EXPECT_EQ(run.logCount("double tap"), 1);
  EXPECT_EQ(run.dump("double_tap")["state"]["treatmentStep"], 2);
  EXPECT_EQ(run.dump("next")["scene"], "Phase_2");

  PlayRun first = play("phase1_next_first",
                       kStart + fmt("tap %.0f %.0f\nwait 2\n", kNextX, kNextY) + dump("next"), args(1));
  EXPECT_EQ(first.dump("next")["scene"], "Phase_2");
}

TEST(Phase1, WrappingOnlyLeftAndDownAndReleaseKeepsTheCounter) {
  const std::string script = kUpToStep3 + kWrapperLaid + down(200, 150) + moves(200, 150, 300, 140, 20) +
                             moves(300, 140, 200, 230, 20) + moves(200, 230, 300, 235, 20) +
                             moves(300, 235, 300, 150, 20) + dump("wrong_ways") + up(200, 150) +
                             down(320, 240) + moves(320, 240, 290, 210, 15) + up(290, 210) +
                             dump("released") + "wait 30\n" + dump("later");
  PlayRun run = play("phase1_wrapping", script, args(4));
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("wrong_ways")["state"]["wrapCounter"], 1);
  const int counter = run.dump("released")["state"]["wrapCounter"];
  EXPECT_GT(counter, 1);
  EXPECT_EQ(run.dump("later")["state"]["wrapCounter"], counter);
  EXPECT_EQ(run.dump("later")["state"]["treatmentStep"], 3);
  EXPECT_EQ(run.dump("later")["state"]["selectedTool"], 0);
}

TEST(Phase1, LoopSoundsFollowTheTipAndTheFinger) {
  // Rubbing: over the blood, off it, back on it.
  const std::string script =
      kUpToStep4 + down(kButtonX, kButtonY[2]) + moves(kButtonX, kButtonY[2], 355, 140, 20) +
      moves(355, 140, 600, 600, 2) + moves(600, 600, 355, 140, 2) + up(355, 140) + kWaitBag + kRubbing +
      // the injection cannot be pushed before it is placed
      down(430, 420) + moves(430, 420, 380, 320, 20) + up(380, 320) + dump("not_placed") + kInjectionPlaced +
      down(430, 420) + moves(430, 420, 420, 400, 5) + up(420, 400) + down(420, 400) +
      moves(420, 400, 410, 380, 5) + dump("pushing") + "back\nwait 2\n" + dump("title");
  PlayRun run = play("phase1_loops", script, args(1));
  ASSERT_EQ(run.exit_code, 0);
  const auto audio = run.audioLines();
  int on = findAudio(audio, "play S_Rubbing.m4a loop=1");
  ASSERT_GE(on, 0);
  int off = findAudio(audio, "stopAll", on);
  ASSERT_GT(off, on);
  EXPECT_GT(findAudio(audio, "play S_Rubbing.m4a loop=1", off), off);

  EXPECT_EQ(stepOf(run, "not_placed"), 5);
  int first = findAudio(audio, "play S_injection.m4a loop=1");
  const nlohmann::json placed = run.dump("pushing");
  EXPECT_EQ(placed["state"]["treatmentStep"], 6);
  // Placed, pushed, released (the sound stops), touched again (it starts again).
  int stop = gwtest::findStop(audio, first);
  ASSERT_GT(stop, first);
  EXPECT_GT(findAudio(audio, "play S_injection.m4a loop=1", stop), stop);
  EXPECT_LT(node(placed, "Injection_Part_1.png")["x"].get<double>(), 378);
  // Leaving in mid-push: the injection loop is not heard on the title.
  EXPECT_EQ(run.dump("title")["scene"], "StartupScene");
  EXPECT_TRUE(gwtest::loopStopped(audio, "S_injection.m4a"));
}

TEST(Phase1, LiftingTheFingerLeavesAVoiceJustBegunPlaying) {
  // Each voice starts in the last move before a lift; the lift silences only the tool's loop.
  struct Case {
    const char* name;
    std::string script;
    const char* voice;
  };
  const Case cases[] = {
      {"seated", kUpToStep6 + shot("seated"), "ouch_sound.mp3"},
      {"emptied", kUpToStep6 + kPushing + shot("emptied"), "Praise_Great_Job.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRun run = play(std::string("phase1_voice_") + c.name, c.script + dump("end"), args(2));
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(stepOf(run, "end"), 6);
    const auto audio = run.audioLines();
    const int voice = gwtest::lastPlay(audio, c.voice, 0);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(gwtest::findStop(audio, voice), -1) << "cut by " << audio[gwtest::findStop(audio, voice)];
  }
}

}  // namespace
}  // namespace phase_1_test
