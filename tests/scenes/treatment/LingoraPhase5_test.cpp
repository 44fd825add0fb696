// LingoraPhase5 played through the real binary: a whole visit (steering the
// spotlight, each tool clearing its targets, next), the joystick's rules and
// the tools' rules. Screenshots of the visit stay in <test dir>/e2e-out/tongue_*/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/pack_check.h"
#include "support/play_script.h"

namespace lingoraphase5_test {
namespace {

using gwtest::node;
using gwtest::PlayRun;
using nlohmann::json;

// Button row (design units) by tool: laser, drill, cotton stick, tube.
constexpr int kButtonY = 85;
constexpr int kButtonX[4] = {135, 285, 435, 585};
constexpr int kButtonsSettled = 100;  // the last button is in its row after 1.5 s
// The joystick: centre and points inside each of its regions (radius 76, centre square ±25).
constexpr int kStickX = 690, kStickY = 870;

// Builds a play script; every move waits a frame after it, as a real finger does.
class Script {
 public:
  Script& line(const std::string& text) {
    text_ << text << "\n";
    return *this;
  }
  Script& wait(int frames) { return line("wait " + std::to_string(frames)); }
  Script& down(int x, int y, int id = 0) { return line(cmd("down", x, y, id)); }
  Script& move(int x, int y, int id = 0) { return line(cmd("move", x, y, id)).wait(1); }
  Script& up(int x, int y, int id = 0) { return line(cmd("up", x, y, id)); }
  Script& tap(int x, int y) { return line(cmd("tap", x, y, 0)); }
  Script& back() { return line("back"); }
  Script& dump(const std::string& name) { return line("dump {out}/" + name + ".json"); }
  Script& shot(const std::string& name) { return line("screenshot {out}/" + name + ".png"); }
  /// The finger slides from where it is to (x, y) in `frames` moves.
  Script& slide(int x, int y, int frames) {
    const Point from = at_;
    for (int i = 1; i <= frames; ++i)
      move(from.x + (x - from.x) * i / frames, from.y + (y - from.y) * i / frames);
    at_ = {x, y};
    return *this;
  }
  /// n moves scrubbing a few units back and forth around (x, y).
  Script& rub(int x, int y, int n) {
    constexpr int kSwing[8] = {-6, -3, 0, 3, 6, 3, 0, -3};
    for (int i = 0; i < n; ++i) move(x + kSwing[i % 8], y + i % 3);
    at_ = {x, y};
    return *this;
  }
  Script& press(int x, int y) {
    at_ = {x, y};
    return down(x, y);
  }
  Script& lift() { return up(at_.x, at_.y); }
  /// Takes a tool from its button (the same finger then drags it).
  Script& takeTool(int tool) { return press(kButtonX[tool], kButtonY); }
  /// Holds the knob and slides onto (x, y), keeping the finger there for `frames`, then lifts.
  Script& steer(int x, int y, int frames) {
    press(kStickX, kStickY).slide(x, y, 4).wait(frames);
    return lift();
  }
  std::string str() const { return text_.str(); }

 private:
  struct Point {
    int x = 0, y = 0;
  };
  static std::string cmd(const char* what, int x, int y, int id) {
    return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id);
  }
  std::ostringstream text_;
  Point at_;
};

// The run ends with the script.
PlayRun playTongue(const std::string& name, const Script& script) {
  return gwtest::play(name, script.str(), {"--scene", "LingoraPhase5"});
}

const json& children(const json& dump) {
  return dump["nodes"][0]["children"];
}
// The tool menus in build order (laser, drill, cotton stick, tube).
std::vector<json> toolMenus(const json& dump) {
  std::vector<json> menus;
  for (const json& n : children(dump))
    if (n.value("kind", "") == "MenuTouchDown") menus.push_back(n);
  return menus;
}
std::string buttonImage(const json& dump, int tool) {
  return toolMenus(dump).at(tool)["children"][0].value("image", "");
}
// The laser's beam, whichever of its two frames it shows.
json beam(const json& dump) {
  json light = node(dump, "Move_Laser_Light1.png");
  return light.empty() ? node(dump, "Move_Laser_Light2.png") : light;
}
int opacity(const json& dump, const std::string& image) {
  return node(dump, image).value("opacity", -1);
}
// Particle systems standing at the design point.
int particlesAt(const json& dump, double x, double y) {
  int n = 0;
  for (const json& c : children(dump))
    n += c.value("kind", "") == "ParticleSystem" && c.value("x", 0.0) == x && c.value("y", 0.0) == y;
  return n;
}
double x(const json& n) {
  return n.value("x", 0.0);
}
double y(const json& n) {
  return n.value("y", 0.0);
}
// "play FILE loop=L" of every play line, in order.
std::vector<std::string> plays(const PlayRun& run) {
  std::vector<std::string> out;
  for (const std::string& l : run.audioLines())
    if (l.rfind("play ", 0) == 0) out.push_back(l.substr(0, l.find(" id=")));
  return out;
}
// The id a play line of the file got (0 when none).
int playId(const PlayRun& run, const std::string& file) {
  for (const std::string& l : run.audioLines())
    if (l.rfind("play " + file + " ", 0) == 0) return std::stoi(l.substr(l.find(" id=") + 4));
  return 0;
}
int countAudio(const PlayRun& run, const std::string& text) {
  const std::vector<std::string> lines = run.audioLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

class TonguePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gwtest::packBesideBinaryHas("Phase5_Bg.png")) GW_MISSING_PACK("no asset pack next to the binary");
  }
};

// The child steers the spotlight over the tongue, clears every target with its
// tool, then goes on to the studio.
TEST_F(TonguePlay, WholeVisitClearsEveryTargetAndGoesOn) {
  Script s;
  s.wait(kButtonsSettled).dump("start").shot("01_start");
  // The spotlight to the left, over the pimples.
  s.press(kStickX, kStickY)
      .slide(640, 870, 4)
      .wait(30)
      .dump("steering")
      .lift()
      .dump("steered")
      .shot("02_steered");
  // Laser: beam over pimples 1 and 2, then over pimple 3.
  s.takeTool(0).slide(170, 380, 15).rub(170, 380, 90).dump("laser_two");
  s.slide(450, 200, 15)
      .rub(450, 200, 90)
      .dump("laser_all")
      .shot("03_laser")
      .lift()
      .wait(20)
      .dump("laser_back");
  // Drill: bugs 2 and 3 together, then 1, then 4, with the spotlight up and to the right first.
  s.press(kStickX, kStickY).slide(730, 910, 4).wait(25).slide(740, 870, 3).wait(30).lift().shot("04_steered");
  s.takeTool(1).slide(545, 625, 20).rub(545, 625, 90).slide(150, 750, 20).rub(150, 750, 90);
  s.slide(110, 520, 12)
      .rub(110, 520, 90)
      .dump("drill_all")
      .shot("05_drill")
      .lift()
      .wait(20)
      .dump("drill_back");
  // Cotton stick: the three dust spots one after the other.
  s.takeTool(2)
      .dump("cotton_taken")
      .slide(364, 720, 20)
      .rub(364, 720, 90)
      .slide(690, 520, 20)
      .rub(690, 520, 90);
  s.slide(333, 260, 20).rub(333, 260, 90).dump("cotton_all").shot("06_cotton").lift().wait(20);
  // Tube: both wounds.
  s.takeTool(3).slide(140, 540, 20).rub(140, 540, 90).slide(660, 340, 20).rub(660, 340, 90);
  s.dump("tube_all").shot("07_tube").lift().wait(20).dump("all_done").shot("08_all_done");
  // Another stroke of the drill celebrates again at once.
  s.takeTool(1).slide(285, 160, 5).dump("drill_again").lift().wait(20).dump("drill_again_back");
  s.tap(70, 850).wait(2).dump("next").shot("09_next");
  PlayRun run = playTongue("tongue_visit", s);
  ASSERT_EQ(run.exit_code, 0);

  json start = run.dump("start");
  EXPECT_EQ(start["scene"], "LingoraPhase5");
  EXPECT_EQ(start["state"]["joystickRadius"], 76);
  EXPECT_EQ(start["state"]["joystickCentre"], json({690, 870}));
  EXPECT_EQ(start["state"]["windowSize"], json({768, 1024}));
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(x(toolMenus(start)[t]), kButtonX[t]) << t;
    EXPECT_TRUE(toolMenus(start)[t]["visible"].get<bool>());
  }
  for (const char* target : {"Pimple1.png", "Bug4_Drill.png", "Dust2.png", "Laser_Injury1.png"})
    EXPECT_EQ(opacity(start, target), 255) << target;

  // While held left of the centre square the spotlight slides left 5 units a frame; lifting stops it.
  json steering = run.dump("steering"), steered = run.dump("steered");
  EXPECT_EQ(steering["state"]["velocityX"], -5);
  EXPECT_EQ(node(steering, "Joystick_Move.png")["x"], 640);
  EXPECT_EQ(y(node(steered, "Hider_Round.png")), 512);
  const double left = x(node(steered, "Hider_Round.png"));
  EXPECT_LT(left, 384 - 5 * 30);
  EXPECT_EQ(std::fmod(384 - left, 5), 0);
  EXPECT_EQ(x(node(steered, "Hider_Black.png")), left);
  EXPECT_EQ(node(steered, "Joystick_Move.png")["x"], 690);
  EXPECT_FALSE(steered["state"]["joystickHeld"].get<bool>());

  json two = run.dump("laser_two");
  EXPECT_TRUE(two["state"]["laserSelected"].get<bool>());
  EXPECT_EQ(two["state"]["pimpleDone"], json({true, true, false}));
  EXPECT_EQ(buttonImage(two, 0), "blank_button.png");
  EXPECT_EQ(node(two, "Hint_Laser1.png")["x"], 93);
  json laser = run.dump("laser_all");
  EXPECT_TRUE(laser["state"]["laserCelebrated"].get<bool>());
  for (const char* p : {"Pimple1.png", "Pimple2.png", "Pimple3.png"}) EXPECT_EQ(opacity(laser, p), 0) << p;
  EXPECT_EQ(particlesAt(laser, 333, 561), 1);
  EXPECT_EQ(particlesAt(laser, 583, 210), 1);
  // Stars over the spotlight, wherever it stands.
  EXPECT_EQ(particlesAt(laser, left, 512), 1);
  json laserBack = run.dump("laser_back");
  EXPECT_FALSE(laserBack["state"]["laserSelected"].get<bool>());
  EXPECT_EQ(buttonImage(laserBack, 0), "BTN_Laser.png");
  EXPECT_FALSE(node(laserBack, "Move_Laser.png")["visible"].get<bool>());
  EXPECT_EQ(x(node(laserBack, "Move_Laser.png")), 135);
  EXPECT_EQ(x(beam(laserBack)), 10000);
  EXPECT_FALSE(beam(laserBack)["visible"].get<bool>());

  json drill = run.dump("drill_all");
  EXPECT_EQ(drill["state"]["bugDone"], json({true, true, true, true}));
  EXPECT_TRUE(drill["state"]["bugsCelebrated"].get<bool>());
  for (const char* b : {"Bug1_Drill.png", "Bug2_Drill.png", "Bug3_Drill.png", "Bug4_Drill.png"})
    EXPECT_EQ(opacity(drill, b), 0) << b;
  EXPECT_EQ(particlesAt(drill, 96, 490), 1);
  // The drill's release repeats the stars at its button and clears the celebration.
  json drillBack = run.dump("drill_back");
  EXPECT_FALSE(drillBack["state"]["bugsCelebrated"].get<bool>());
  EXPECT_EQ(particlesAt(drillBack, 285, 85), 1);
  EXPECT_EQ(buttonImage(drillBack, 1), "BTN_BugDrill.png");

  EXPECT_EQ(run.dump("cotton_taken")["state"]["scrubSoundId"], playId(run, "scrab.mp3"));
  json cotton = run.dump("cotton_all");
  EXPECT_EQ(cotton["state"]["dustDone"], json({true, true, true}));
  EXPECT_TRUE(cotton["state"]["dustCelebrated"].get<bool>());
  EXPECT_EQ(particlesAt(cotton, 703, 520), 1);
  json tube = run.dump("tube_all");
  EXPECT_EQ(tube["state"]["woundDone"], json({true, true}));
  EXPECT_TRUE(tube["state"]["woundsCelebrated"].get<bool>());
  EXPECT_EQ(particlesAt(tube, 675, 330), 1);

  json done = run.dump("all_done");
  for (int t = 0; t < 4; ++t) EXPECT_NE(buttonImage(done, t), "blank_button.png") << t;
  EXPECT_TRUE(run.dump("drill_again")["state"]["bugsCelebrated"].get<bool>());
  EXPECT_EQ(particlesAt(run.dump("drill_again_back"), 285, 85), 2);

  // Each tool: select, its own looping sound, the thanks; the drill once more; then next. The two lines
  // of the thanks are spoken one after the other, so the smile of a kind cleared late in its stroke comes
  // while the next tool is out. The last kind cleared makes the room done: the praise, and the thanks after
  // it, unsaid when next leaves before their turn.
  const std::vector<std::string> expected = {"play S_Object Select.m4a loop=0",
                                             "play Laser.m4a loop=1",
                                             "play Thank_You.mp3 loop=0",
                                             "play Smile_Clean_Girl_Boy.mp3 loop=0",
                                             "play S_Object Select.m4a loop=0",
                                             "play Dril.m4a loop=1",
                                             "play Thank_You.mp3 loop=0",
                                             "play S_Object Select.m4a loop=0",
                                             "play scrab.mp3 loop=1",
                                             "play Smile_Clean_Girl_Boy.mp3 loop=0",
                                             "play Thank_You.mp3 loop=0",
                                             "play S_Object Select.m4a loop=0",
                                             "play ToungClener_Sound.m4a loop=1",
                                             "play Smile_Clean_Girl_Boy.mp3 loop=0",
                                             "play Praise_Well_Done.mp3 loop=0",
                                             "play S_Object Select.m4a loop=0",
                                             "play Dril.m4a loop=1",
                                             "play Thank_You.mp3 loop=0",
                                             "play S_Object Select.m4a loop=0"};
  EXPECT_EQ(plays(run), expected);
  const int scrub = playId(run, "scrab.mp3");
  EXPECT_GT(countAudio(run, "resume " + std::to_string(scrub)), 200);
  EXPECT_GT(countAudio(run, "pause " + std::to_string(scrub)), 3);
  // Next stops the effects before its own sound.
  const std::vector<std::string> audio = run.audioLines();
  int select = -1;
  for (int i = 0; i < static_cast<int>(audio.size()); ++i)
    if (audio[i].rfind("play S_Object Select.m4a", 0) == 0) select = i;
  ASSERT_GT(select, 0);
  EXPECT_EQ(audio[select - 1], "stopAll");

  // The studio comes next; without one the room says so and stays.
  json next = run.dump("next");
  if (run.logged("ERROR: scene Design is not available")) {
    EXPECT_EQ(next["scene"], "LingoraPhase5");
  } else {
    EXPECT_EQ(next["scene"], "Design");
  }
}

// The joystick steers only while held, by the region under the finger, and the
// spotlight never leaves the window. The back key then leads to the title.
TEST_F(TonguePlay, JoystickSteersWithinItsCircleAndTheWindow) {
  struct Region {
    const char* name;
    int x, y;
    int vx, vy;
  };
  // One point in each region; the finger circles from one to the next without lifting.
  const Region regions[] = {
      {"up", 690, 920, 0, 5},          {"up_right", 730, 910, 5, 5}, {"right", 740, 870, 5, 0},
      {"down_right", 730, 830, 5, -5}, {"down", 690, 820, 0, -5},    {"down_left", 650, 830, -5, -5},
      {"left", 640, 870, -5, 0},       {"up_left", 650, 910, -5, 5}, {"centre", 700, 875, -5, 5},
  };
  Script s;
  s.wait(kButtonsSettled);
  // The base around the knob is not the knob: nothing is held.
  s.press(745, 870).slide(745, 900, 3).dump("base").lift().wait(2);
  s.press(kStickX, kStickY).slide(695, 872, 2).dump("centre_first");
  for (const Region& r : regions) s.slide(r.x, r.y, 4).dump(std::string("region_") + r.name);
  // Slide left, then on off the joystick: the knob stays inside, the spotlight keeps going left.
  s.slide(640, 870, 3).dump("left_a").wait(10).dump("left_b");
  s.slide(590, 880, 3).dump("outside").wait(130).dump("edge");
  s.lift().dump("lifted").wait(10).dump("lifted_later");
  // A tool out with one finger: the spotlight stands still.
  s.takeTool(3).slide(400, 500, 10).dump("tool_out").lift().wait(5);
  // Leaving with the tube still out: its loop is not heard on the title.
  s.takeTool(3).slide(400, 500, 5).back().wait(2).dump("title");
  PlayRun run = playTongue("tongue_joystick", s);
  ASSERT_EQ(run.exit_code, 0);

  EXPECT_FALSE(run.dump("base")["state"]["joystickHeld"].get<bool>());
  json centre = run.dump("centre_first");
  EXPECT_TRUE(centre["state"]["joystickHeld"].get<bool>());
  EXPECT_EQ(centre["state"]["velocityX"], 0);
  EXPECT_EQ(centre["state"]["velocityY"], 0);
  EXPECT_EQ(node(centre, "Joystick_Move.png")["x"], 695);
  for (const Region& r : regions) {
    json d = run.dump(std::string("region_") + r.name);
    EXPECT_EQ(d["state"]["velocityX"], r.vx) << r.name;
    EXPECT_EQ(d["state"]["velocityY"], r.vy) << r.name;
    EXPECT_EQ(node(d, "Joystick_Move.png")["x"], r.x) << r.name;
    EXPECT_EQ(node(d, "Joystick_Move.png")["y"], r.y) << r.name;
  }
  json a = run.dump("left_a"), b = run.dump("left_b");
  EXPECT_EQ(x(node(a, "Hider_Round.png")) - x(node(b, "Hider_Round.png")), 50);
  EXPECT_EQ(y(node(b, "Hider_Round.png")), y(node(a, "Hider_Round.png")));
  EXPECT_EQ(x(node(b, "Hider_Black.png")), x(node(b, "Hider_Round.png")));

  json outside = run.dump("outside");
  EXPECT_EQ(outside["state"]["velocityX"], -5);
  EXPECT_EQ(outside["state"]["velocityY"], 0);
  const json knob = node(outside, "Joystick_Move.png");
  EXPECT_LT(std::hypot(x(knob) - kStickX, y(knob) - kStickY), 76);
  EXPECT_NE(x(knob), 590);
  // The spotlight waits at the left edge: the last step that fits is kept.
  json edge = run.dump("edge");
  const double edgeX = x(node(edge, "Hider_Round.png"));
  EXPECT_GE(edgeX, 0);
  EXPECT_LT(edgeX, 5);
  EXPECT_EQ(x(node(edge, "Hider_Black.png")), edgeX);
  EXPECT_EQ(node(edge, "Joystick_Move.png"), knob);

  json lifted = run.dump("lifted");
  EXPECT_FALSE(lifted["state"]["joystickHeld"].get<bool>());
  EXPECT_EQ(lifted["state"]["velocityX"], 0);
  EXPECT_EQ(node(lifted, "Joystick_Move.png")["x"], kStickX);
  EXPECT_EQ(node(lifted, "Joystick_Move.png")["y"], kStickY);
  EXPECT_EQ(node(run.dump("lifted_later"), "Hider_Round.png"), node(lifted, "Hider_Round.png"));
  json tool = run.dump("tool_out");
  EXPECT_TRUE(tool["state"]["tubeSelected"].get<bool>());
  EXPECT_EQ(node(tool, "Hider_Round.png"), node(lifted, "Hider_Round.png"));

  EXPECT_EQ(run.dump("title")["scene"], "StartupScene");
  EXPECT_TRUE(gwtest::loopStopped(run.audioLines(), "ToungClener_Sound.m4a"));
}

// Each tool treats only its own kind; the laser stays low; buttons wait until
// they are out; two tools can be out at once; a quick re-take keeps the button blank.
TEST_F(TonguePlay, ToolsTreatOnlyTheirOwnTargets) {
  Script s;
  // Before the buttons slide out a touch at their corner takes nothing.
  s.wait(20).dump("early").tap(85, 85).wait(1).dump("early_tap").wait(kButtonsSettled - 22);
  // The laser low along the bottom, up high (it slides along its ceiling), then down with its beam on bug 3.
  s.takeTool(0).slide(345, 100, 8).slide(345, 700, 12).dump("laser_high").slide(345, 450, 6);
  s.rub(345, 450, 20).dump("laser_on_bug").lift().wait(5);
  // The drill over pimple 2, the cotton stick over wound 2, the tube over dust spot 3.
  s.takeTool(1).slide(240, 360, 10).rub(240, 360, 20).dump("drill_on_pimple").lift().wait(15);
  s.takeTool(2).slide(675, 330, 10).rub(675, 330, 20).dump("cotton_on_wound").lift().wait(15);
  s.takeTool(3).dump("tube_taken").slide(333, 243, 10).rub(333, 243, 20).dump("tube_on_dust").lift();
  // Taken again within 0.2 s of the release: the pending reopening is cancelled.
  s.wait(5).takeTool(3).wait(15).dump("tube_again").lift().wait(15).dump("tube_reopened");
  // Two fingers: the laser and the drill out at once; lifting either puts both back.
  s.down(kButtonX[0], kButtonY, 0).wait(1).down(kButtonX[1], kButtonY, 1).wait(1);
  s.move(200, 300, 1).dump("two_out").up(200, 300, 1).wait(20).dump("two_back").up(kButtonX[0], kButtonY, 0);
  // Dust spot 3 by the cotton stick: 7 moves of the approach touch it, 78 more make it clear, the 86th bursts
  // it; afterwards the clean spot still holds the stick, and the scrub sound is left alone.
  s.wait(5).takeTool(2).slide(333, 300, 8).dump("dust_approach").rub(333, 300, 78).dump("dust_clear");
  s.rub(333, 300, 1).dump("dust_burst").rub(333, 300, 3).lift();
  PlayRun run = playTongue("tongue_tools", s);
  ASSERT_EQ(run.exit_code, 0);

  json early = run.dump("early");
  for (const json& menu : toolMenus(early)) {
    EXPECT_FALSE(menu["visible"].get<bool>());
    EXPECT_EQ(x(menu), 85);
  }
  EXPECT_FALSE(run.dump("early_tap")["state"]["laserSelected"].get<bool>());

  json high = run.dump("laser_high");
  EXPECT_EQ(node(high, "Move_Laser.png")["y"], 500);
  EXPECT_EQ(node(high, "Move_Laser.png")["x"], 345);
  EXPECT_EQ(x(beam(high)), 345 + 85);
  EXPECT_EQ(y(beam(high)), 645);
  EXPECT_FALSE(high["state"]["laserSoundArmed"].get<bool>());
  json laser = run.dump("laser_on_bug");
  EXPECT_EQ(opacity(laser, "Bug3_Drill.png"), 255);
  for (const char* p : {"Pimple1.png", "Pimple2.png", "Pimple3.png"}) EXPECT_EQ(opacity(laser, p), 255) << p;

  json drill = run.dump("drill_on_pimple");
  EXPECT_EQ(opacity(drill, "Pimple2.png"), 255);
  EXPECT_EQ(drill["state"]["bugDone"], json({false, false, false, false}));
  json cotton = run.dump("cotton_on_wound");
  EXPECT_EQ(opacity(cotton, "Laser_Injury2.png"), 255);
  json tube = run.dump("tube_on_dust");
  EXPECT_EQ(opacity(tube, "Dust3.png"), 255);
  EXPECT_EQ(opacity(tube, "Pimple3.png"), 255);

  // The tube's button stays blank while it is out and through a quick re-take.
  json tubeTaken = run.dump("tube_taken");
  EXPECT_EQ(buttonImage(tubeTaken, 3), "blank_button.png");
  EXPECT_EQ(buttonImage(run.dump("tube_again"), 3), "blank_button.png");
  EXPECT_EQ(buttonImage(run.dump("tube_reopened"), 3), "BTN_Tube.png");

  json two = run.dump("two_out");
  EXPECT_TRUE(two["state"]["laserSelected"].get<bool>());
  EXPECT_TRUE(two["state"]["drillSelected"].get<bool>());
  EXPECT_EQ(buttonImage(two, 0), "blank_button.png");
  EXPECT_EQ(buttonImage(two, 1), "blank_button.png");
  EXPECT_EQ(node(two, "Move_Laser.png")["x"], 200);
  json back = run.dump("two_back");
  EXPECT_FALSE(back["state"]["laserSelected"].get<bool>());
  EXPECT_FALSE(back["state"]["drillSelected"].get<bool>());
  EXPECT_EQ(buttonImage(back, 0), "BTN_Laser.png");

  EXPECT_EQ(opacity(run.dump("dust_approach"), "Dust3.png"), 255 - 7 * 3);
  json clear = run.dump("dust_clear");
  EXPECT_EQ(opacity(clear, "Dust3.png"), 0);
  EXPECT_EQ(clear["state"]["dustDone"], json({false, false, false}));
  EXPECT_EQ(particlesAt(clear, 333, 243), 0);
  json burst = run.dump("dust_burst");
  EXPECT_EQ(burst["state"]["dustDone"], json({false, false, true}));
  EXPECT_EQ(particlesAt(burst, 333, 243), 1);
  const std::string second = std::to_string(burst["state"]["scrubSoundId"].get<int>());
  EXPECT_NE(second, std::to_string(playId(run, "scrab.mp3")));
  // Paused when taken, off the spot and at the burst; resumed by each of the 85 fading moves.
  EXPECT_EQ(countAudio(run, "pause " + second), 3);
  EXPECT_EQ(countAudio(run, "resume " + second), 85);

  // The laser sounds at its first low move; the tube as soon as it is taken; the scrub waits paused.
  const std::vector<std::string> audio = run.audioLines();
  const int low = gwtest::findAudio(audio, "play Laser.m4a loop=1");
  ASSERT_GT(low, 0);
  EXPECT_EQ(gwtest::findAudio(audio, "play S_Object Select.m4a"), low - 1);
  const int scrub = gwtest::findAudio(audio, "play scrab.mp3 loop=1");
  ASSERT_GT(scrub, 0);
  EXPECT_EQ(audio[scrub + 1], "pause " + std::to_string(playId(run, "scrab.mp3")));
  EXPECT_EQ(countAudio(run, "resume " + std::to_string(playId(run, "scrab.mp3"))), 0);
  const int tubeSound = gwtest::findAudio(audio, "play ToungClener_Sound.m4a loop=1");
  ASSERT_GT(tubeSound, 0);
  EXPECT_EQ(audio[tubeSound - 1].rfind("play S_Object Select.m4a", 0), 0u);
  EXPECT_EQ(gwtest::findAudio(audio, "play Thank_You.mp3"), -1);
}

}  // namespace
}  // namespace lingoraphase5_test
