// Phase_2 played through the real binary: the whole socket care from the
// mover to the band, and the edge cases of each tool. Screenshots of the steps
// stay in <test dir>/e2e-out/phase2_*/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/tour/tour.h"
#include "support/pack_check.h"
#include "support/play_script.h"
#include "support/script_text.h"

namespace phase_2_test {
namespace {

using gwtest::node;
using gwtest::PlayRun;
using nlohmann::json;

// Tool buttons of the open bag (screen points) and the bag itself.
constexpr int kButtonX = 109;
constexpr int kButtonY[6] = {0, 237, 372, 507, 647, 787};  // button k
constexpr int kBagX = 134, kBagY = 112;
constexpr int kBagOpenFrames = 90;  // last button in place after 1.3 s

// Builds a play script line by line.
class Script : public gwtest::script_text::ScriptLines<Script> {
 public:
  /// n moves jittering a few units around (x, y) (every move lands inside the same small area).
  Script& rub(int x, int y, int n) {
    for (int i = 0; i < n; ++i) move(x + i % 5, y + i % 3);
    return *this;
  }

  // --- the steps done the natural way, as the demo's tour does them; each leaves the finger up and the bag
  // settled
  Script& placeMover() { return step("settle").step("mover"); }
  Script& loosenTooth() { return step("loosen"); }
  Script& gripTooth() { return step("grip"); }
  Script& pullTooth() { return step("pull"); }
  Script& suction(int moves) {
    down(kButtonX, kButtonY[3]).move(150, 480);
    return rub(250, 430, moves).up(250, 430).wait(kBagOpenFrames);
  }
  Script& spray(int moves) {
    down(kButtonX, kButtonY[2]).move(300, 390);
    return rub(460, 400, moves).up(460, 400).wait(kBagOpenFrames);
  }
  Script& band() { return step("band"); }
  Script& toSuction() { return placeMover().loosenTooth().gripTooth().pullTooth(); }

 private:
  Script& step(const char* name) {
    static const grinwell::tour::Room room = grinwell::tour::socketCare();
    const std::string& text = room.step(name);
    return line(text.substr(0, text.size() - 1));  // the step ends its last line itself
  }
};

PlayRun playPhase2(const std::string& name, const Script& script, int frames) {
  return gwtest::play(name, script.str(),
                      {"--scene", "Phase_2", "--character", "2", "--frames", std::to_string(frames)});
}

// Top-level children of the scene layer showing the image, in dump order.
std::vector<json> nodes(const json& dump, const std::string& image) {
  std::vector<json> found;
  for (const json& n : dump["nodes"][0]["children"])
    if (n.value("image", "") == image) found.push_back(n);
  return found;
}
// A menu item by tag anywhere in the scene.
json item(const json& dump, int tag) {
  for (const json& n : dump["nodes"][0]["children"])
    if (n.contains("children"))
      for (const json& c : n["children"])
        if (c.value("kind", "") == "MenuItemImage" && c.value("tag", 0) == tag) return c;
  return json();
}
int step(const json& dump) {
  return dump["state"].value("treatmentStep", -1);
}
// Audio lines that play a file (their "play FILE" part) and the stops, in order.
std::vector<std::string> sounds(const PlayRun& run) {
  std::vector<std::string> out;
  for (const std::string& l : run.audioLines()) {
    if (l.rfind("play ", 0) == 0)
      out.push_back(l.substr(0, l.find(" id=")));
    else if (l == "stopAll")
      out.push_back(l);
  }
  return out;
}

class Phase2Play : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gwtest::packBesideBinaryHas("Phase2_Bg_ipad.png"))
      GW_MISSING_PACK("no asset pack next to the binary");
  }
};

TEST_F(Phase2Play, WholePhaseFromMoverToBand) {
  Script s;
  s.wait(1).dump("entry").wait(kBagOpenFrames - 1).dump("open").shot("step1");
  s.drag(kButtonX, kButtonY[5], 270, 600, 30).wait(10).dump("placed").shot("step2");
  s.tap(270, 500).wait(30).dump("tap1").tap(270, 500).wait(kBagOpenFrames).dump("loose").shot("step3");
  s.gripTooth().dump("gripped").shot("step5");
  s.pullTooth().dump("out").shot("step6");
  s.suction(60).dump("sucked").shot("step7");
  s.spray(60).dump("gelled").shot("step8");
  s.band().dump("done").wait(9).dump("done_later").shot("step9");
  s.tap(kBagX, kBagY).wait(kBagOpenFrames).dump("bag_tapped");
  PlayRun run = playPhase2("phase2_whole", s, 1400);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.logged("your y : 0.000000 "));

  json entry = run.dump("entry");
  EXPECT_EQ(entry["scene"], "Phase_2");
  EXPECT_EQ(step(entry), 1);
  EXPECT_EQ(entry["state"]["moverTapStage"], 1);
  EXPECT_EQ(entry["state"]["bagState"], 2);
  // Tools wait far away but are not hidden; the markers are hidden.
  EXPECT_TRUE(node(entry, "Dent_Mover.png")["visible"].get<bool>());
  EXPECT_GT(node(entry, "Dent_Mover.png")["x"].get<double>(), 10000);
  for (const json& tip : nodes(entry, "CloseNormal.png")) EXPECT_FALSE(tip["visible"].get<bool>());
  EXPECT_EQ(nodes(entry, "CloseNormal.png").size(), 3u);

  json open = run.dump("open");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(item(open, 1000 + k)["opacity"], k == 5 ? 255 : 150) << k;
  EXPECT_EQ(node(open, "Indication_Arrow_1.png")["x"], 261);
  EXPECT_EQ(node(open, "Indication_Arrow_1.png")["y"], 752);
  EXPECT_TRUE(item(open, 5005)["enabled"].get<bool>());  // next usable at once
  EXPECT_TRUE(item(open, 5000)["enabled"].get<bool>());
  EXPECT_FALSE(item(open, 5001)["enabled"].get<bool>());

  json placed = run.dump("placed");
  EXPECT_EQ(step(placed), 2);
  EXPECT_EQ(node(placed, "Dent_Mover.png")["x"], 270);
  EXPECT_EQ(node(placed, "Dent_Mover.png")["z"], 7);
  EXPECT_FALSE(item(placed, 1000)["enabled"].get<bool>());
  EXPECT_EQ(run.dump("tap1")["state"]["moverTapStage"], 2);
  EXPECT_TRUE(node(run.dump("tap1"), "blood_effect1.png")["visible"].get<bool>());

  json loose = run.dump("loose");
  EXPECT_EQ(step(loose), 3);
  EXPECT_EQ(loose["state"]["moverTapStage"], 3);
  EXPECT_EQ(node(loose, "Dent_Mover.png")["x"], -500);
  EXPECT_TRUE(item(loose, 1000)["enabled"].get<bool>());
  EXPECT_EQ(item(loose, 1004)["opacity"], 255);
  EXPECT_EQ(node(loose, "blood_effect2.png")["z"], 10);

  json gripped = run.dump("gripped");
  EXPECT_EQ(step(gripped), 5);
  EXPECT_EQ(node(gripped, "dent__.png")["z"], 19);
  EXPECT_EQ(node(gripped, "Dent_Remover2.png")["x"], 323);
  EXPECT_EQ(node(gripped, "Dent_Remover2.png")["y"], 610);

  EXPECT_EQ(step(run.dump("out")), 6);
  EXPECT_EQ(node(run.dump("out"), "dent__.png")["x"], -475);
  json sucked = run.dump("sucked");
  EXPECT_EQ(step(sucked), 7);
  EXPECT_EQ(node(sucked, "Down_blood_effect2.png")["scaleX"], 0);
  json gelled = run.dump("gelled");
  EXPECT_EQ(step(gelled), 8);
  EXPECT_GT(node(gelled, "Gel_Effect.png")["scaleX"].get<double>(), 1.0);

  json done = run.dump("done");
  EXPECT_EQ(step(done), 9);
  EXPECT_EQ(node(done, "Dressing_band.png")["x"], 308);
  EXPECT_EQ(node(done, "Dressing_band.png")["z"], 7);
  EXPECT_FALSE(item(done, 1000)["enabled"].get<bool>());
  EXPECT_TRUE(item(done, 5005)["enabled"].get<bool>());
  // The BAND card left whole before the settings bag came back over its corner.
  EXPECT_EQ(node(done, "Hint_5_Bandaid.png")["x"], 1171);
  EXPECT_EQ(node(done, "Hint_5_Bandaid.png")["y"], 838);
  // The next button pulses: its scale differs between frames and it keeps an action.
  EXPECT_GE(item(done, 5005)["actions"].get<int>(), 1);
  EXPECT_NE(item(done, 5005)["scaleX"], item(run.dump("done_later"), 5005)["scaleX"]);
  // Four success bursts over the mouth (loosened, out, blood gone, gel full), and the confetti of the end.
  int bursts = 0;
  for (const json& n : done["nodes"][0]["children"])
    bursts += n.value("kind", "") == "ParticleSystem" && n.value("x", 0.0) == 384 && n.value("y", 0.0) == 733;
  EXPECT_EQ(bursts, 4);

  // After the end the bag cannot be opened again and next still pulses.
  json after = run.dump("bag_tapped");
  EXPECT_EQ(after["state"]["bagState"], 1);
  EXPECT_GE(item(after, 5005)["actions"].get<int>(), 1);

  const std::vector<std::string> expected = {
      "play S_Object Select.m4a loop=0", "play ouch_sound.mp3 loop=0", "play S_Dent Digging.m4a loop=0",
      "play Good_Job.mp3 loop=0", "play S_Object Select.m4a loop=0", "play S_Dent Digging.m4a loop=0",
      "play Thank_You.mp3 loop=0", "play S_Object Select.m4a loop=0", "play S_Blood Vaccume.m4a loop=1",
      "stopAll", "play S_Object Select.m4a loop=0", "play S_Cream Fill.m4a loop=1", "stopAll",
      "play S_Object Select.m4a loop=0", "play S_Vaccume.m4a loop=0",
      // The room is done: its praise.
      "play Praise_Fantastic.mp3 loop=0"};
  EXPECT_EQ(sounds(run), expected);
}

TEST_F(Phase2Play, MoverCountsOnlyByItsTip) {
  Script s;
  s.wait(kBagOpenFrames).down(kButtonX, kButtonY[5]);
  // Down the left edge, then right onto the tooth: the finger ends on the tooth, the tip far below it.
  for (int y = 760; y >= 355; y -= 15) s.move(kButtonX, y);
  for (int x = 120; x <= 270; x += 15) s.move(x, 355);
  s.dump("on_tooth").up(270, 355).wait(40).dump("let_go");
  PlayRun run = playPhase2("phase2_tip", s, 220);
  ASSERT_EQ(run.exit_code, 0);
  json on = run.dump("on_tooth");
  EXPECT_EQ(step(on), 1);
  EXPECT_EQ(on["state"]["selectedTool"], 1);
  EXPECT_EQ(node(on, "Dent_Mover.png")["x"], 270);
  EXPECT_EQ(node(on, "Dent_Mover.png")["y"], 355);
  json gone = run.dump("let_go");
  EXPECT_EQ(step(gone), 1);
  EXPECT_EQ(gone["state"]["selectedTool"], 0);
  EXPECT_EQ(node(gone, "Dent_Mover.png")["x"], -500);  // slid off to the left
  EXPECT_EQ(gone["state"]["bagState"], 2);
}

TEST_F(Phase2Play, TwoQuickTapsAdvanceOneStage) {
  Script s;
  s.placeMover().tap(270, 500).wait(5).tap(270, 500).wait(30).dump("quick");
  s.tap(270, 500).wait(5).dump("second");
  PlayRun run = playPhase2("phase2_taps", s, 260);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("quick")["state"]["moverTapStage"], 2);
  EXPECT_EQ(step(run.dump("quick")), 2);
  EXPECT_EQ(run.dump("second")["state"]["moverTapStage"], 3);
  EXPECT_EQ(step(run.dump("second")), 3);
  // Only the accepted taps make a sound.
  std::vector<std::string> all = sounds(run);
  EXPECT_EQ(std::count(all.begin(), all.end(), "play S_Dent Digging.m4a loop=0"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "play Good_Job.mp3 loop=0"), 1);
}

TEST_F(Phase2Play, PullStartsOnTheRearJawAfterTheFingerLifts) {
  Script s;
  s.placeMover().loosenTooth();
  s.down(kButtonX, kButtonY[4]);
  for (int i = 0; i <= 30; ++i)
    s.move(kButtonX + (300 - kButtonX) * i / 30, kButtonY[4] + (525 - kButtonY[4]) * i / 30);
  s.move(323, 700).dump("held").up(323, 700).wait(5).dump("lifted");
  s.drag(600, 300, 600, 800, 20).wait(5).dump("beside");
  s.drag(323, 610, 323, 720, 20).wait(5).dump("pulled");
  PlayRun run = playPhase2("phase2_pull", s, 500);
  ASSERT_EQ(run.exit_code, 0);
  json held = run.dump("held");
  EXPECT_EQ(step(held), 4);  // the grip alone does not pull
  EXPECT_EQ(node(held, "Dent_Remover2.png")["y"], 610);
  EXPECT_EQ(step(run.dump("lifted")), 5);
  json beside = run.dump("beside");
  EXPECT_EQ(step(beside), 5);
  EXPECT_EQ(node(beside, "dent__.png")["x"], 270);
  EXPECT_EQ(step(run.dump("pulled")), 6);
  // The PULL hand showed the stroke until the tooth came out, not over the sparkle after it.
  EXPECT_LT(node(held, "indication_hand.png")["x"].get<double>(), 768);
  EXPECT_GT(node(run.dump("pulled"), "indication_hand.png")["x"].get<double>(), 1e6);
}

TEST_F(Phase2Play, SuctionAndGelKeepTheirProgressBetweenStrokes) {
  Script s;
  s.toSuction();
  // Right of x 360 the suction tool does nothing at all.
  s.down(kButtonX, kButtonY[3])
      .move(400, 430)
      .rub(400, 430, 10)
      .dump("right")
      .up(400, 430)
      .wait(kBagOpenFrames);
  s.suction(20).dump("part").suction(40).dump("blood_done");
  s.spray(20).dump("gel_part").spray(40).dump("gel_done");
  PlayRun run = playPhase2("phase2_strokes", s, 1500);
  ASSERT_EQ(run.exit_code, 0);
  json right = run.dump("right");
  EXPECT_EQ(step(right), 6);
  EXPECT_EQ(right["state"]["selectedTool"], 3);
  EXPECT_GT(node(right, "Blood_&_jell_Remover.png")["x"].get<double>(), 10000);
  json part = run.dump("part");
  EXPECT_EQ(step(part), 6);
  double blood = node(part, "Down_blood_effect2.png")["scaleX"].get<double>();
  EXPECT_NEAR(blood, 1 - 20 * 0.02, 1e-4);
  EXPECT_EQ(step(run.dump("blood_done")), 7);
  double gel = node(run.dump("gel_part"), "Gel_Effect.png")["scaleX"].get<double>();
  EXPECT_NEAR(gel, 20 * 0.02, 1e-4);
  EXPECT_EQ(step(run.dump("gel_done")), 8);
  // One looping sound per stroke, each stopped by the lift or the finished job; none for the right side.
  const std::vector<std::string> expected = {
      "play S_Object Select.m4a loop=0", "stopAll", "play S_Object Select.m4a loop=0",
      "play S_Blood Vaccume.m4a loop=1", "stopAll", "play S_Object Select.m4a loop=0",
      "play S_Blood Vaccume.m4a loop=1", "stopAll", "play S_Object Select.m4a loop=0",
      "play S_Cream Fill.m4a loop=1",    "stopAll", "play S_Object Select.m4a loop=0",
      "play S_Cream Fill.m4a loop=1",    "stopAll"};
  std::vector<std::string> all = sounds(run);
  const int from = gwtest::findAudio(all, "play Thank_You.mp3") + 1;
  ASSERT_GT(from, 0);
  EXPECT_EQ(std::vector<std::string>(all.begin() + from, all.end()), expected);
}

TEST_F(Phase2Play, BandSnapsOnlyStrictlyInsideItsWindow) {
  Script s;
  s.toSuction().suction(60).spray(60);
  // On the window's edges: nothing.
  s.down(kButtonX, kButtonY[1]).move(200, 345).move(300, 345).move(310, 355).move(320, 340).move(310, 335);
  s.dump("edges").up(310, 335).wait(40).dump("slid");
  s.wait(kBagOpenFrames)
      .down(kButtonX, kButtonY[1])
      .move(200, 345)
      .move(301, 354)
      .dump("inside")
      .up(301, 354);
  PlayRun run = playPhase2("phase2_band", s, 1300);
  ASSERT_EQ(run.exit_code, 0);
  json edges = run.dump("edges");
  EXPECT_EQ(step(edges), 8);
  EXPECT_EQ(node(edges, "Dressing_band.png")["x"], 310);
  EXPECT_EQ(node(edges, "Dressing_band.png")["y"], 335);
  json slid = run.dump("slid");
  EXPECT_EQ(step(slid), 8);
  EXPECT_EQ(node(slid, "Dressing_band.png")["x"], -500);
  json inside = run.dump("inside");
  EXPECT_EQ(step(inside), 9);
  EXPECT_EQ(node(inside, "Dressing_band.png")["x"], 308);
  EXPECT_EQ(node(inside, "Dressing_band.png")["y"], 345);
}

TEST_F(Phase2Play, EachTouchEventIsReadFromItsOwnFinger) {
  Script s;
  s.wait(kBagOpenFrames).down(kButtonX, kButtonY[5]).move(400, 800);
  // A second finger moving takes the tool with it; its lift puts the tool away.
  s.down(500, 700, 1).move(520, 720, 1).dump("second").up(520, 720, 1).wait(2).dump("second_up");
  s.move(270, 600).up(270, 600).wait(5).dump("first_up");
  PlayRun run = playPhase2("phase2_fingers", s, 200);
  ASSERT_EQ(run.exit_code, 0);
  json second = run.dump("second");
  EXPECT_EQ(node(second, "Dent_Mover.png")["x"], 520);
  EXPECT_EQ(second["state"]["touchPoint"][0], 520);
  json up = run.dump("second_up");
  EXPECT_EQ(up["state"]["selectedTool"], 0);
  EXPECT_EQ(step(up), 1);
  EXPECT_EQ(step(run.dump("first_up")), 1);  // the first finger drags nothing any more
}

TEST_F(Phase2Play, NextLeadsToTheThirdPhaseAtOnce) {
  Script s;
  s.wait(kBagOpenFrames).tap(684, 762).wait(3).dump("next").shot("third_phase");
  // The third phase is a live scene: its back key leads home.
  s.back().wait(3).dump("home");
  PlayRun run = playPhase2("phase2_next", s, 110);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("next")["scene"], "Phase_3");
  EXPECT_EQ(run.dump("home")["scene"], "StartupScene");
}

TEST_F(Phase2Play, BackKeyWhileDraggingLeavesTheScene) {
  Script s;
  s.wait(kBagOpenFrames).down(kButtonX, kButtonY[5]).move(300, 700).back().wait(2).dump("after");
  s.up(300, 700).wait(2).dump("after_up");
  PlayRun run = playPhase2("phase2_back", s, 120);
  ASSERT_EQ(run.exit_code, 0);
  if (run.logged("ERROR: scene StartupScene is not available"))
    GTEST_SKIP() << "no title scene in this build";
  EXPECT_EQ(run.dump("after")["scene"], "StartupScene");
  EXPECT_EQ(run.dump("after_up")["scene"], "StartupScene");
}

TEST_F(Phase2Play, BackKeyMidSuctionSilencesItsLoop) {
  Script s;
  s.toSuction().down(kButtonX, kButtonY[3]).move(150, 480);
  s.rub(250, 430, 10).back().wait(2).dump("title");
  PlayRun run = playPhase2("phase2_back_suction", s, 700);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("title")["scene"], "StartupScene");
  EXPECT_TRUE(gwtest::loopStopped(run.audioLines(), "S_Blood Vaccume.m4a"));
}

}  // namespace
}  // namespace phase_2_test
