// The rinse scene played through the real binary: a whole session with every
// tool, and the rules a child meets on the way (any order, the zones of the
// water tools, left swelling first, the plunger pulled downward only, the
// cotton idle while a syringe is seated, tools thrown away). Script points are
// screen points; the scene lifts every touch by 80 (its layer sits 80 lower),
// so a script y of Y reaches the scene's y + 80.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/play_script.h"

namespace {

using gwtest::findAudio;
using gwtest::findImage;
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

std::string fmt(const char* f, double a, double b) {
  char text[64];
  std::snprintf(text, sizeof text, f, a, b);
  return text;
}
// Moves one frame apart along the line, the start point excluded.
std::string moves(float x1, float y1, float x2, float y2, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(n);
    s += fmt("move %.2f %.2f\nwait 1\n", x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  return s;
}
// n small strokes left and right around the point (a finger held in place, rubbing).
std::string rub(float x, float y, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += fmt("move %.2f %.2f\nwait 1\n", x + (k % 2 ? 6 : -6), y);
  return s;
}
std::string down(float x, float y) {
  return fmt("down %.2f %.2f\nwait 1\n", x, y);
}
std::string up(float x, float y) {
  return fmt("up %.2f %.2f\nwait 1\n", x, y);
}
std::string dump(const std::string& name) {
  return "dump {out}/" + name + ".json\n";
}
std::string shot(const std::string& name) {
  return "screenshot {out}/" + name + ".png\n";
}
std::string tap(float x, float y) {
  return fmt("tap %.0f %.0f\nwait 2\n", x, y);
}
// Picks button k and drags it to (x, y) in n moves (held there).
std::string pickAndDrag(int k, float x, float y, int n = 30) {
  return down(kButtonX, kButtonY[k]) + moves(kButtonX, kButtonY[k], x, y, n);
}

// Each use done the natural way; the bag has its buttons out again at the end of each.
const std::string kStart = "wait 90\n";
const std::string kWaitBag = "wait 90\n";
// The shower held over the mouth until it is full (about 125 frames), then let go.
const std::string kFill = pickAndDrag(kShower, 330, 320) + rub(330, 320, 140) + up(330, 320) + kWaitBag;
// The remover held in the mouth until it is empty.
const std::string kDrain = pickAndDrag(kRemover, 230, 290) + rub(230, 290, 140) + up(230, 290) + kWaitBag;
// The syringe carried onto a swelling (it seats on the way), then the plunger pulled down to full.
std::string swelling(float x) {
  return pickAndDrag(kSyringe, x, 230, 40) + moves(x, 230, x, 130, 60) + up(x, 130) + kWaitBag;
}
// The cotton carried to a spot and rubbed on it until it has wiped a spot.
std::string wipe(int spot) {
  const float x = kSpots[spot][0], y = kSpots[spot][1];
  return pickAndDrag(kCotton, x, y) + rub(x, y, 70) + up(x, y) + kWaitBag;
}

// The first node showing the image, or an empty object.
nlohmann::json node(const nlohmann::json& dump, const std::string& image) {
  const nlohmann::json* n = findImage(dump["nodes"], image);
  return n ? *n : nlohmann::json::object();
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
  std::string script = kStart + shot("1_start") + dump("start") + kFill + shot("2_filled") + dump("filled") +
                       kDrain + shot("3_drained") + dump("drained") + swelling(266) +
                       shot("4_left_swelling") + dump("left") + swelling(524) + shot("5_right_swelling") +
                       dump("right");
  for (int k = 1; k <= 6; ++k)
    script += wipe(k) + shot("6_wiped_" + std::to_string(k)) + dump("wiped" + std::to_string(k));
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

}  // namespace
