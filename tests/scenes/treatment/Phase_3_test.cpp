// The rinse scene played through the real binary: a whole session with every
// tool, and the rules a child meets on the way (any order, the zones of the
// water tools, left swelling first, the plunger pulled downward only, the
// cotton idle while a syringe is seated, tools thrown away). Script points are
// screen points; the scene lifts every touch by 80 (its layer sits 80 lower),
// so a script y of Y reaches the scene's y + 80.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/tour/tour.h"
#include "support/play_script.h"
#include "support/script_text.h"

namespace phase_3_test {
namespace {

using namespace gwtest::script_text;

using gwtest::findAudio;
using gwtest::node;
using gwtest::play;
using gwtest::PlayRun;

std::vector<std::string> args(int patient) {
  return {"--scene", "Phase_3", "--character", std::to_string(patient)};
}

// Tool buttons of the open bag as drawn: button k at y. Button 4 is the shower, 3 the
// water remover, 2 the swell remover, 1 the cotton.
constexpr float kButtonX = 109;
constexpr float kButtonY[5] = {0, 237, 372, 507, 647};
constexpr int kShower = 4, kRemover = 3, kSyringe = 2, kCotton = 1;
constexpr float kBagX = 134, kBagY = 112;
constexpr float kNextX = 684, kNextY = 672;

// Where the dirt spots are, as script points.
constexpr float kSpots[7][2] = {{0, 0},     {235, 324}, {255, 375}, {316, 275},
                                {454, 285}, {505, 308}, {449, 365}};

std::string tap(float x, float y) {
  return fmt("tap %.0f %.0f\nwait 2\n", x, y);
}
// Each use done the natural way, as the demo's tour does it; the bag has its buttons out again at the end
// of each. `midway` (a screenshot, say) runs while the tool is at work.
using grinwell::tour::phase3::drain;
using grinwell::tour::phase3::fill;
using grinwell::tour::phase3::pickAndDrag;
using grinwell::tour::phase3::rub;
using grinwell::tour::phase3::swelling;
using grinwell::tour::phase3::wipe;
const std::string kStart = "wait 90\n";
const std::string kWaitBag = "wait 90\n";

// Every node showing the image, in the order of the tree.
void collect(const nlohmann::json& nodes, const std::string& image, std::vector<nlohmann::json>& found) {
  if (nodes.is_array()) {
    for (const nlohmann::json& n : nodes) collect(n, image, found);
    return;
  }
  if (nodes.value("image", "") == image) found.push_back(nodes);
  if (nodes.contains("children")) collect(nodes["children"], image, found);
}
// The two swelling markers: left, then right.
std::vector<nlohmann::json> markers(const nlohmann::json& dump) {
  std::vector<nlohmann::json> found;
  collect(dump["nodes"], "Injection_Indicator.png", found);
  return found;
}
double water(const nlohmann::json& dump) {
  return node(dump, "Character_Water.png").value("scaleX", -99.0);
}
std::string spot(int k) {
  return "Character_Dirt_" + std::to_string(k) + ".png";
}
// Particle systems of the scene layer with the scale (bursts are 2 or 0.5; the shower's stream 1).
int bursts(const nlohmann::json& dump, double scale) {
  int n = 0;
  for (const nlohmann::json& child : dump["nodes"][0].value("children", nlohmann::json::array()))
    n += child.value("kind", "") == "ParticleSystem" && child.value("scaleX", 0.0) == scale;
  return n;
}
int count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

TEST(Phase3, WholeSessionThenNext) {
  std::string script = kStart + shot("1_start") + dump("start") + fill(shot("2_filling")) + shot("2_filled") +
                       dump("filled") + drain(shot("3_draining")) + shot("3_drained") + dump("drained") +
                       swelling(266, shot("4_pulling")) + shot("4_left_swelling") + dump("left") +
                       swelling(524) + shot("5_right_swelling") + dump("right");
  for (int k = 1; k <= 6; ++k)
    script += wipe(k, k == 1 ? shot("6_wiping") : "") + shot("6_wiped_" + std::to_string(k)) +
              dump("wiped" + std::to_string(k));
  script += tap(kNextX, kNextY) + dump("next");
  PlayRun run = play("phase3_session", script, args(2));
  ASSERT_EQ(run.exit_code, 0);

  const nlohmann::json start = run.dump("start");
  EXPECT_EQ(start["scene"], "Phase_3");
  EXPECT_EQ(start["state"]["bagState"], 2);
  EXPECT_EQ(start["state"]["swellStage"], 1);
  EXPECT_EQ(water(start), 0);
  EXPECT_FALSE(node(start, "Character_1_Dent_to_Remove.png")["visible"]);
  EXPECT_EQ(node(start, spot(1))["y"], 404);

  // Full: one step past design scale 1, the full burst shown; then drained one step below 0.
  const nlohmann::json filled = run.dump("filled"), drained = run.dump("drained");
  EXPECT_GT(water(filled), 1.0);
  EXPECT_LE(water(filled), 1.0081);
  EXPECT_EQ(filled["state"]["fillBurstReady"], 0);
  EXPECT_EQ(filled["state"]["drainBurstReady"], 1);
  EXPECT_LT(water(drained), 0);
  EXPECT_GE(water(drained), -0.0081);
  EXPECT_EQ(drained["state"]["fillBurstReady"], 1);
  EXPECT_EQ(drained["state"]["drainBurstReady"], 0);
  EXPECT_EQ(bursts(filled, 2), 1);
  EXPECT_EQ(bursts(drained, 2), 2);

  // Each swelling drawn out and gone, the syringe in the bin, the bag open again.
  for (const char* name : {"left", "right"}) {
    SCOPED_TRACE(name);
    const nlohmann::json d = run.dump(name);
    EXPECT_EQ(d["state"]["swellStage"], 1);
    EXPECT_EQ(d["state"]["bagState"], 2);
    EXPECT_EQ(node(d, "Character_Swelling_1.png")["x"], 6464);
    EXPECT_EQ(node(d, "Swell_Remover_3.png")["scaleY"], 0);
    for (const char* part : {"Swell_Remover_1.png", "Swell_Remover_4.png"}) {
      EXPECT_EQ(node(d, part)["x"], 628);
      EXPECT_EQ(node(d, part)["y"], 160);
    }
  }
  EXPECT_NE(node(run.dump("left"), "Character_Swelling_3.png")["x"], 6464);
  EXPECT_EQ(bursts(run.dump("left"), 2), 3);
  EXPECT_EQ(bursts(run.dump("right"), 2), 4);
  EXPECT_EQ(node(run.dump("right"), "Character_Swelling_3.png")["x"], 6464);

  // One spot more gone after each use of the cotton, the pad in the bin.
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("wipe " + std::to_string(k));
    const nlohmann::json d = run.dump("wiped" + std::to_string(k));
    int gone = 0;
    for (int s = 1; s <= 6; ++s) gone += node(d, spot(s))["x"] == 456456;
    EXPECT_EQ(gone, k);
    EXPECT_EQ(bursts(d, 0.5), k);
    EXPECT_EQ(node(d, "Main_Cotton.png")["x"], 628);
    EXPECT_EQ(node(d, "cotton_used.png")["opacity"], 0);
    EXPECT_EQ(d["state"]["selectedTool"], 0);
  }
  EXPECT_EQ(run.dump("next")["scene"], "Phase_4");

  // The sounds of the session in their order.
  const auto audio = run.audioLines();
  int at = 0;
  for (const char* sound :
       {"play S_Shower.m4a loop=1", "play S_Vaccume.m4a loop=1", "play ouch_sound.mp3 loop=0",
        "play S_injection.m4a loop=1", "play Thank_You.mp3 loop=0", "play ouch_sound.mp3 loop=0",
        "play S_injection.m4a loop=1", "play Good_Job.mp3 loop=0"}) {
    at = findAudio(audio, sound, at + 1);
    ASSERT_GE(at, 0) << sound;
  }
  EXPECT_EQ(count(audio, "play S_Cotton.m4a loop=1"), 6);
  EXPECT_EQ(count(audio, "play Thank_You.mp3"), 1);
  EXPECT_EQ(count(audio, "play Good_Job.mp3"), 1);
  // Ten picks and next.
  EXPECT_EQ(count(audio, "play S_Object Select.m4a"), 11);
}

TEST(Phase3, WaterChangesOnlyWhileAToolIsHeldInItsZone) {
  const std::string script =
      kStart +
      // The remover before any water: the drained burst at once, the full one is next.
      pickAndDrag(kRemover, 230, 290) + dump("dry") + up(230, 290) + kWaitBag +
      // The shower above its carrying line stays where the pick put it.
      down(kButtonX, kButtonY[kShower]) + moves(kButtonX, kButtonY[kShower], 330, 560, 10) + dump("above") +
      moves(330, 560, 330, 320, 20) + rub(330, 320, 30) + dump("in_zone") +
      // Out of the zone (right of it) the water stops; back in, the same sound resumes.
      moves(330, 320, 600, 320, 1) + dump("out") + rub(600, 320, 30) + dump("out_later") +
      moves(600, 320, 330, 320, 1) + rub(330, 320, 10) + dump("back_in") +
      // Carried above the line again: the shower stays, the fill keeps running.
      moves(330, 320, 330, 560, 1) + "wait 10\n" + dump("above_running") +
      // Lifted half full: it stays half full.
      up(330, 560) + dump("lifted") + "wait 60\n" + dump("lifted_later") +
      // Some draining, then the lift stops it too.
      pickAndDrag(kRemover, 230, 290) + rub(230, 290, 15) + up(230, 290) + dump("drain_lifted") +
      "wait 60\n" + dump("drain_later");
  PlayRun run = play("phase3_water", script, args(1));
  ASSERT_EQ(run.exit_code, 0);

  const nlohmann::json dry = run.dump("dry");
  EXPECT_EQ(dry["state"]["drainBurstReady"], 0);
  EXPECT_EQ(dry["state"]["fillBurstReady"], 1);
  EXPECT_EQ(bursts(dry, 2), 1);

  const nlohmann::json above = run.dump("above");
  EXPECT_EQ(above["state"]["selectedTool"], 1);
  EXPECT_EQ(node(above, "Main_Shower.png")["x"], 95);
  EXPECT_EQ(node(above, "Main_Shower.png")["y"], 607);

  const double in_zone = water(run.dump("in_zone")), out = water(run.dump("out"));
  EXPECT_GT(in_zone, 0.15);
  EXPECT_LT(in_zone, 0.5);
  EXPECT_EQ(out, in_zone);  // the move out comes before the frame's fill
  EXPECT_EQ(water(run.dump("out_later")), out);
  const double back_in = water(run.dump("back_in")), above_running = water(run.dump("above_running"));
  EXPECT_GT(back_in, out);
  EXPECT_GT(above_running, back_in + 0.07);
  const nlohmann::json held_above = run.dump("above_running");
  EXPECT_EQ(node(held_above, "Main_Shower.png")["x"], 330);
  EXPECT_EQ(node(held_above, "Main_Shower.png")["y"], 400);

  const double lifted = water(run.dump("lifted"));
  EXPECT_LT(lifted, 1);
  EXPECT_EQ(water(run.dump("lifted_later")), lifted);
  EXPECT_EQ(run.dump("lifted_later")["state"]["fillBurstReady"], 1);  // never full: no burst
  EXPECT_EQ(bursts(run.dump("lifted_later"), 2), 1);
  const double drained = water(run.dump("drain_lifted"));
  EXPECT_LT(drained, lifted);
  EXPECT_GT(drained, 0.2);
  EXPECT_EQ(water(run.dump("drain_later")), drained);

  // The shower's own sound: started paused, resumed in the zone, paused out of it, resumed again.
  const auto audio = run.audioLines();
  const std::string id = std::to_string(above["state"]["showerSoundId"].get<unsigned>());
  int at = findAudio(audio, "play S_Shower.m4a loop=1 id=" + id);
  ASSERT_GE(at, 0);
  for (const std::string& line :
       {"pause " + id, "resume " + id, "pause " + id, "resume " + id, std::string("stopAll"), "stop " + id}) {
    at = findAudio(audio, line, at + 1);
    ASSERT_GE(at, 0) << line;
  }
  EXPECT_EQ(count(audio, "play S_Shower.m4a"), 1);
}

TEST(Phase3, LeftSwellingFirstAndThePlungerOnlyPullsDown) {
  const std::string script =
      kStart +
      // The right swelling first: nothing happens there; the left marker shows the way.
      pickAndDrag(kSyringe, 524, 220, 40) + rub(524, 220, 10) + dump("right_first") + up(524, 220) +
      "wait 40\n" + dump("right_dropped") + kWaitBag +
      // Carried in from the left at one height: it seats without pulling.
      down(kButtonX, kButtonY[kSyringe]) + moves(kButtonX, kButtonY[kSyringe], 180, 200, 20) +
      moves(180, 200, 266, 200, 20) + dump("seated") +
      // Ten strokes down, then up and sideways, which do nothing.
      moves(266, 200, 266, 190, 10) + dump("pulled10") + moves(266, 190, 266, 195, 5) +
      moves(266, 195, 286, 195, 5) + dump("up_sideways") +
      // Out of the plunger and back: the injection sound stops and starts again.
      moves(286, 195, 450, 195, 3) + moves(450, 195, 286, 195, 3) +
      // Let go: the syringe stays; the bag can still be opened.
      up(286, 195) + "wait 30\n" + tap(kBagX, kBagY) + "wait 90\n" + dump("bag_opened") +
      // The cotton is idle while the syringe is seated.
      pickAndDrag(kCotton, kSpots[4][0], kSpots[4][1]) + rub(kSpots[4][0], kSpots[4][1], 20) +
      dump("cotton_idle") + up(kSpots[4][0], kSpots[4][1]) + dump("cotton_released") + kWaitBag +
      // A second syringe picked meanwhile and let go leaves the seated one where it is.
      pickAndDrag(kSyringe, 400, 500, 15) + up(400, 500) + "wait 40\n" + dump("repicked") + kWaitBag +
      // 39 more strokes leave it just short of full; a few more finish it.
      down(266, 190) + moves(266, 190, 266, 151, 39) + dump("pulled49") + moves(266, 151, 266, 147, 4) +
      dump("left_done") + up(266, 147) + kWaitBag + swelling(524) + dump("right_done") +
      // Both done: the syringe meets no marker any more.
      pickAndDrag(kSyringe, 266, 220) + rub(266, 220, 10) + dump("no_more") + up(266, 220);
  PlayRun run = play("phase3_swellings", script, args(3));
  ASSERT_EQ(run.exit_code, 0);

  const nlohmann::json right_first = run.dump("right_first");
  EXPECT_EQ(right_first["state"]["swellStage"], 1);
  EXPECT_EQ(right_first["state"]["selectedTool"], 3);
  EXPECT_EQ(node(right_first, "Swell_Remover_1.png")["x"], 524);
  ASSERT_EQ(markers(right_first).size(), 2u);
  EXPECT_TRUE(markers(right_first)[0]["visible"]);
  EXPECT_FALSE(markers(right_first)[1]["visible"]);
  const nlohmann::json dropped = run.dump("right_dropped");
  EXPECT_FALSE(markers(dropped)[0]["visible"]);
  EXPECT_EQ(node(dropped, "Swell_Remover_1.png")["x"], 628);
  EXPECT_EQ(node(dropped, "Swell_Remover_1.png")["y"], 160);

  const nlohmann::json seated = run.dump("seated");
  EXPECT_EQ(seated["state"]["swellStage"], 2);
  EXPECT_EQ(seated["state"]["selectedTool"], 0);
  EXPECT_EQ(node(seated, "Swell_Remover_1.png")["x"], 266);
  EXPECT_EQ(node(seated, "Swell_Remover_1.png")["y"], 300);
  EXPECT_EQ(node(seated, "Swell_Remover_4.png")["y"], 283);
  EXPECT_EQ(node(seated, "Swell_Remover_3.png")["scaleY"], 0);
  EXPECT_EQ(markers(seated)[0]["x"], 45646);

  const nlohmann::json pulled = run.dump("pulled10");
  EXPECT_NEAR(node(pulled, "Swell_Remover_3.png")["scaleY"].get<double>(), 0.2, 1e-5);
  EXPECT_NEAR(node(pulled, "Swell_Remover_4.png")["y"].get<double>(), 273, 1e-3);
  const nlohmann::json swelling = node(pulled, "Character_Swelling_1.png");
  EXPECT_EQ(swelling["actions"], 0);  // its pulse stopped
  EXPECT_GE(swelling["scaleX"].get<double>(), 0.77 - 1e-5);
  EXPECT_LE(swelling["scaleX"].get<double>(), 0.8 + 1e-5);
  EXPECT_NEAR(node(run.dump("up_sideways"), "Swell_Remover_3.png")["scaleY"].get<double>(), 0.2, 1e-5);

  // Seated, the cotton neither moves nor wipes; let go, it is not thrown.
  EXPECT_EQ(run.dump("bag_opened")["state"]["bagState"], 2);
  const nlohmann::json idle = run.dump("cotton_idle");
  EXPECT_EQ(idle["state"]["selectedTool"], 4);
  EXPECT_EQ(node(idle, spot(4))["opacity"], 255);
  EXPECT_EQ(node(idle, "Main_Cotton.png")["x"], 45646);
  EXPECT_NEAR(node(idle, "Swell_Remover_3.png")["scaleY"].get<double>(), 0.2, 1e-5);
  const nlohmann::json released = run.dump("cotton_released");
  EXPECT_EQ(node(released, "Main_Cotton.png")["x"], 45646);
  EXPECT_EQ(node(released, "Main_Cotton.png")["actions"], 0);
  EXPECT_EQ(released["state"]["swellStage"], 2);

  const nlohmann::json repicked = run.dump("repicked");
  EXPECT_EQ(repicked["state"]["swellStage"], 2);
  EXPECT_EQ(node(repicked, "Swell_Remover_1.png")["x"], 266);
  EXPECT_EQ(node(repicked, "Swell_Remover_1.png")["y"], 300);
  EXPECT_NEAR(node(repicked, "Swell_Remover_3.png")["scaleY"].get<double>(), 0.2, 1e-5);
  EXPECT_EQ(run.dump("pulled49")["state"]["swellStage"], 2);
  const nlohmann::json left_done = run.dump("left_done");
  EXPECT_EQ(left_done["state"]["swellStage"], 1);
  EXPECT_EQ(node(left_done, "Character_Swelling_1.png")["x"], 6464);
  EXPECT_NEAR(node(left_done, "Character_Swelling_1.png")["scaleX"].get<double>(), 0, 0.05);
  EXPECT_EQ(node(left_done, "Swell_Remover_3.png")["scaleY"], 0);
  EXPECT_EQ(node(run.dump("right_done"), "Character_Swelling_3.png")["x"], 6464);
  const nlohmann::json no_more = run.dump("no_more");
  EXPECT_EQ(no_more["state"]["swellStage"], 1);
  EXPECT_EQ(no_more["state"]["selectedTool"], 3);
  EXPECT_EQ(node(no_more, "Swell_Remover_1.png")["x"], 266);

  const auto audio = run.audioLines();
  // The injection sound: at the seat, again after leaving the plunger, and stopped by the lift
  // (that loop alone), before the bag is tapped.
  int first = findAudio(audio, "play S_injection.m4a loop=1");
  int stop = findAudio(audio, "stopAll", first);
  int again = findAudio(audio, "play S_injection.m4a loop=1", stop);
  int bag = findAudio(audio, "play S_Bag Open.m4a", again);
  ASSERT_GT(first, 0);
  ASSERT_GT(stop, first);
  ASSERT_GT(again, stop);
  ASSERT_GT(bag, again);
  const int lifted = gwtest::findStop(audio, again);
  EXPECT_GT(lifted, again);
  EXPECT_LT(lifted, bag);
  EXPECT_LT(findAudio(std::vector<std::string>(audio.begin(), audio.begin() + bag), "stopAll", again), 0);
  // The cotton's sound was started paused and never resumed.
  const std::string cotton_id = std::to_string(released["state"]["cottonSoundId"].get<unsigned>());
  EXPECT_GE(findAudio(audio, "pause " + cotton_id), 0);
  EXPECT_LT(findAudio(audio, "resume " + cotton_id), 0);
  EXPECT_EQ(count(audio, "play ouch_sound.mp3"), 2);
  int thanks = findAudio(audio, "play Thank_You.mp3");
  EXPECT_GT(findAudio(audio, "play Good_Job.mp3", thanks), thanks);
}

TEST(Phase3, ToolsLetGoAreThrownAwayOrSlideOff) {
  auto drop = [](int k, float x, float y, const std::string& name) {
    // 40 + 45 frames: the bag's lowest button is out again (78 frames after the lift).
    return pickAndDrag(k, x, y, 15) + up(x, y) + dump(name + "_lifted") + "wait 40\n" + dump(name) +
           "wait 45\n";
  };
  const std::string script =
      kStart + drop(kShower, 300, 450, "shower") + drop(kRemover, 300, 250, "remover") +
      // never carried past x 160: nothing to throw
      drop(kSyringe, 140, 500, "syringe_unused") + drop(kCotton, 140, 500, "cotton_unused") +
      drop(kSyringe, 600, 600, "syringe") + drop(kCotton, 600, 600, "cotton") +
      // already in the bin: not thrown again
      drop(kCotton, 140, 500, "cotton_again");
  PlayRun run = play("phase3_drops", script, args(4));
  ASSERT_EQ(run.exit_code, 0);
  struct Case {
    const char* dump;
    const char* image;
    float x, y;
  };
  for (const Case& c :
       {Case{"shower", "Main_Shower.png", -500, 530}, Case{"remover", "Water_remover.png", -500, 330},
        Case{"syringe_unused", "Swell_Remover_1.png", 45646, 456456},
        Case{"cotton_unused", "Main_Cotton.png", 45646, 456456},
        Case{"syringe", "Swell_Remover_1.png", 628, 160}, Case{"cotton", "Main_Cotton.png", 628, 150},
        Case{"cotton_again", "Main_Cotton.png", 628, 150}}) {
    SCOPED_TRACE(c.dump);
    const nlohmann::json d = run.dump(c.dump);
    EXPECT_EQ(d["state"]["selectedTool"], 0);
    EXPECT_EQ(d["state"]["bagState"], 2);
    EXPECT_EQ(d["state"]["hintState"], 1);
    EXPECT_EQ(node(d, "Setting_Next.png")["opacity"], 255);
    EXPECT_NEAR(node(d, c.image)["x"].get<double>(), c.x, 1e-3);
    EXPECT_NEAR(node(d, c.image)["y"].get<double>(), c.y, 1e-3);
  }
  EXPECT_FALSE(node(run.dump("shower"), "Main_Shower.png").empty());
  EXPECT_EQ(node(run.dump("cotton"), "cotton_used.png")["opacity"], 0);
  EXPECT_EQ(node(run.dump("cotton_again_lifted"), "Main_Cotton.png")["actions"], 0);
  EXPECT_EQ(node(run.dump("cotton_again_lifted"), "Dustbin_Upside.png")["actions"], 0);
  EXPECT_GE(node(run.dump("cotton_lifted"), "Dustbin_Upside.png")["actions"], 1);
}

TEST(Phase3, BackKeyLeadsHomeAndNextWorksFromTheStart) {
  PlayRun back =
      play("phase3_back", kStart + pickAndDrag(kShower, 330, 320) + "back\nwait 2\n" + dump("back"), args(1));
  ASSERT_EQ(back.exit_code, 0);
  EXPECT_EQ(back.dump("back")["scene"], "StartupScene");
  EXPECT_TRUE(gwtest::loopStopped(back.audioLines(), "S_Shower.m4a"));  // not heard on the title
  PlayRun next = play(
      "phase3_next",
      kStart + down(384, 1024) + dump("top") + up(384, 1024) + tap(kNextX, kNextY) + dump("next"), args(1));
  ASSERT_EQ(next.exit_code, 0);
  // A touch at the top of the screen lies 80 above the design area.
  EXPECT_NEAR(next.dump("top")["state"]["touchPoint"][1].get<double>(), 1104, 1e-3);
  EXPECT_EQ(next.dump("next")["scene"], "Phase_4");
}

TEST(Phase3, LiftingTheFingerFromThePlungerStopsItsSoundUntilTheNextPull) {
  // Seated on the left swelling and pulled, let go, then pulled again.
  const std::string script = kStart + down(kButtonX, kButtonY[kSyringe]) +
                             moves(kButtonX, kButtonY[kSyringe], 180, 200, 20) +
                             moves(180, 200, 266, 200, 20) + moves(266, 200, 266, 190, 10) + dump("pulling") +
                             up(266, 190) + "wait 60\n" + dump("let_go") + shot("let_go") + down(266, 190) +
                             moves(266, 190, 266, 185, 5) + dump("pulled_again") + up(266, 185) + "wait 5\n";
  PlayRun run = play("phase3_plunger_lift", script, args(1));
  ASSERT_EQ(run.exit_code, 0);
  const nlohmann::json pulling = run.dump("pulling"), let_go = run.dump("let_go");
  ASSERT_EQ(pulling["state"]["swellStage"], 2);
  EXPECT_EQ(pulling["state"]["loopSoundArmed"], 0);
  EXPECT_EQ(let_go["state"]["swellStage"], 2);  // the syringe stays seated
  EXPECT_EQ(let_go["state"]["loopSoundArmed"], 1);
  EXPECT_EQ(run.dump("pulled_again")["state"]["loopSoundArmed"], 0);

  const auto audio = run.audioLines();
  const int first = findAudio(audio, "play S_injection.m4a loop=1");
  ASSERT_GE(first, 0);
  const int stop = gwtest::findStop(audio, first);
  ASSERT_GT(stop, first) << "still looping after the lift";
  const std::string id = std::to_string(pulling["state"]["plungerSoundId"].get<unsigned>());
  EXPECT_EQ(audio[stop], "stop " + id);
  EXPECT_GT(findAudio(audio, "play S_injection.m4a loop=1", stop), stop);  // the next pull
}

}  // namespace
}  // namespace phase_3_test
