// Runs the real binary headless and checks what it leaves behind.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "support/run_grinwell.h"

namespace {

using gwtest::TempDir;

// The stream is a temporary, so the file is closed before the function returns and the game can
// read it whole. The folder must exist already; a failed write is not reported.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test tries to start a binary
  // that has no path.
  void SetUp() override { ASSERT_FALSE(gwtest::grinwellBinary().empty()) << "GRINWELL_BIN is not set"; }
};

TEST_F(HeadlessRunTest, ScriptWritesScreenshotsAndDumpsAndExitsCleanly) {
  TempDir dir("accept");
  // Of these commands the waits and the tap take frames: 5, then 1 for the tap, then 10. The first
  // dump therefore falls on frame 6 and the second on frame 16, well inside the 30 frames the run
  // is given.
  std::string script =
      "wait 5\n"
      "screenshot " +
      (dir / "first.png").string() +
      "\n"
      "tap 100 200\n"
      "back\n"
      "dump " +
      (dir / "after-tap.json").string() +
      "\n"
      "wait 10\n"
      "screenshot " +
      (dir / "second.png").string() +
      "\n"
      "dump " +
      (dir / "late.json").string() + "\n";
  writeFile(dir / "s.script", script);
  std::string log = (dir / "run.log").string();
  int code =
      gwtest::runGrinwell({"--headless", "--scene", "Showcase", "--frames", "30", "--script",
                           (dir / "s.script").string(), "--log", log, "--writable", (dir / "w").string()});
  ASSERT_EQ(code, 0) << gwtest::readText(log);

  for (const char* name : {"first.png", "second.png"}) {
    SCOPED_TRACE(name);
    gwtest::PngImage png;
    ASSERT_TRUE(gwtest::readPng(dir / name, png));
    EXPECT_EQ(png.width, 768);
    EXPECT_EQ(png.height, 1024);
    // The showcase's blue ball sits at design (384, 600): view row 1024 - 600.
    const unsigned char* ball = png.at(384, 424);
    // Channel 2 is blue and channel 0 red. The wide limits leave room for shading in the ball's
    // picture, yet fail on an empty frame or a white one.
    EXPECT_GT(ball[2], 200);
    EXPECT_LT(ball[0], 150);
    const unsigned char* corner = png.at(2, 2);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 30);
  }

  // The tap's down came after frame 5 and its up after frame 6; the dump at 6 sees the down, the back key and
  // the touch in design coordinates.
  nlohmann::json early = nlohmann::json::parse(gwtest::readText(dir / "after-tap.json"));
  EXPECT_EQ(early["scene"], "Showcase");
  EXPECT_EQ(early["frame"], 6);
  EXPECT_TRUE(early["state"].is_object());
  EXPECT_EQ(early["state"]["touches"], 1);
  EXPECT_EQ(early["state"]["backKeys"], 1);
  EXPECT_NEAR(early["state"]["lastTouch"][0].get<double>(), 100, 0.01);
  EXPECT_NEAR(early["state"]["lastTouch"][1].get<double>(), 200, 0.01);
  ASSERT_TRUE(early["nodes"].is_array());
  ASSERT_FALSE(early["nodes"].empty());
  // The dump's format as other tests and tools may read it: a node has to carry all these keys,
  // even those whose value is a default.
  for (const char* key : {"kind", "x", "y", "z", "tag", "scaleX", "scaleY", "rotation", "opacity", "color",
                          "visible", "actions", "children"})
    EXPECT_TRUE(early["nodes"][0].contains(key)) << key;

  nlohmann::json late = nlohmann::json::parse(gwtest::readText(dir / "late.json"));
  EXPECT_EQ(late["frame"], 16);
  // Nothing the host itself did went wrong (a pack without some file may still log its own errors).
  std::istringstream lines(gwtest::readText(log));
  for (std::string line; std::getline(lines, line);) {
    // Errors are searched for the host's own words and not simply counted, so a missing picture or
    // sound does not fail this test.
    if (line.rfind("ERROR: ", 0) != 0) continue;
    for (const char* word : {"script", "screenshot", "dump", "finger"})
      EXPECT_EQ(line.find(word), std::string::npos) << line;
  }
}

// The 768 by 1024 design fits a 600 by 400 window at 400 / 1024, about 0.39, which makes it 300
// wide and leaves the other 300 of the width empty. A touch that ignored this border or the scale
// would come back far from (700, 900).
TEST_F(HeadlessRunTest, TouchesGoThroughTheLetterboxOfAnOtherWindowSize) {
  TempDir dir("window");
  writeFile(dir / "s.script", "wait 2\ndown 700 900\nscreenshot " + (dir / "shot.png").string() + "\ndump " +
                                  (dir / "d.json").string() + "\n");
  int code = gwtest::runGrinwell({"--headless", "--scene", "Showcase", "--window", "600x400", "--script",
                                  (dir / "s.script").string(), "--writable", (dir / "w").string()});
  ASSERT_EQ(code, 0);
  gwtest::PngImage png;
  ASSERT_TRUE(gwtest::readPng(dir / "shot.png", png));
  EXPECT_EQ(png.width, 600);
  EXPECT_EQ(png.height, 400);
  nlohmann::json dump = nlohmann::json::parse(gwtest::readText(dir / "d.json"));
  // Two frames from the wait and none from "down", which unlike "tap" does not wait for a lift.
  EXPECT_EQ(dump["frame"], 2);
  // Through view pixels and back: the point survives to within the view's pixel size.
  EXPECT_NEAR(dump["state"]["lastTouch"][0].get<double>(), 700, 1.0);
  EXPECT_NEAR(dump["state"]["lastTouch"][1].get<double>(), 900, 1.0);
}

TEST_F(HeadlessRunTest, BadScriptStopsBeforeRunningAndNamesTheLine) {
  TempDir dir("badscript");
  writeFile(dir / "s.script", "wait 3\nscreenshot " + (dir / "never.png").string() + "\ntap 10 ten\n");
  std::string err = (dir / "stderr.txt").string();
  int code =
      gwtest::runGrinwell({"--headless", "--frames", "10", "--script", (dir / "s.script").string()}, err);
  EXPECT_NE(code, 0);
  // The message holds the line number between colons and then the line as written, so the author
  // of a script can find it.
  EXPECT_NE(gwtest::readText(err).find(":3: bad coordinate: tap 10 ten"), std::string::npos)
      << gwtest::readText(err);
  EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
}

// Every scene the host registers starts by its name and is the scene of that name.
TEST_F(HeadlessRunTest, EveryRegisteredSceneStartsByItsName) {
  TempDir dir("names");
  writeFile(dir / "s.script", "wait 1\ndump " + (dir / "d.json").string() + "\n");
  // This list is kept by hand: a scene newly registered with the host has to be added here to be
  // covered.
  for (const char* name : {"StartupScene", "CharacterScene", "Phase_1", "Phase_2", "Phase_3", "Phase_4",
                           "LingoraPhase5", "Design", "ToolkitShowcase", "Showcase"}) {
    SCOPED_TRACE(name);
    // The runs share one dump path. Without this, a run that wrote nothing would leave the
    // previous scene's dump to be read in its place.
    std::filesystem::remove(dir / "d.json");
    ASSERT_EQ(gwtest::runGrinwell({"--headless", "--scene", name, "--script", (dir / "s.script").string(),
                                   "--writable", (dir / "w").string()},
                                  (dir / "stderr.txt").string()),
              0)
        << gwtest::readText(dir / "stderr.txt");
    EXPECT_EQ(nlohmann::json::parse(gwtest::readText(dir / "d.json"))["scene"], name);
  }
}

TEST_F(HeadlessRunTest, UnknownSceneAndBadOptionsFail) {
  TempDir dir("badopts");
  std::string err = (dir / "stderr.txt").string();
  // The exit code alone would not tell an unknown scene from some other failure, so the message is
  // checked as well.
  EXPECT_NE(gwtest::runGrinwell({"--headless", "--frames", "1", "--scene", "NoSuchScene"}, err), 0);
  EXPECT_NE(gwtest::readText(err).find("ERROR: unknown scene \"NoSuchScene\""), std::string::npos);
  // A size without its height, a count that is no number and a character out of range: each must
  // be refused, not replaced by a default.
  EXPECT_NE(gwtest::runGrinwell({"--headless", "--window", "800"}, err), 0);
  EXPECT_NE(gwtest::runGrinwell({"--headless", "--frames", "x"}, err), 0);
  EXPECT_NE(gwtest::runGrinwell({"--headless", "--character", "9"}, err), 0);
}

TEST_F(HeadlessRunTest, CommandsAfterTheLastFrameAreReported) {
  TempDir dir("late");
  writeFile(dir / "s.script", "wait 50\ndump " + (dir / "d.json").string() + "\n");
  std::string log = (dir / "run.log").string();
  EXPECT_EQ(gwtest::runGrinwell(
                {"--headless", "--frames", "10", "--script", (dir / "s.script").string(), "--log", log}),
            0);
  EXPECT_FALSE(std::filesystem::exists(dir / "d.json"));
  EXPECT_NE(gwtest::readText(log).find("ERROR: script: 1 command(s) from line 2 on"), std::string::npos);
}

// Benches time the game from outside by these lines: one a frame, in order, and a run that cannot write
// them says so and fails rather than leaving the bench an empty file.
TEST_F(HeadlessRunTest, FrameTimesHoldOneRisingLineAFrame) {
  TempDir dir("frametimes");
  const std::string times = (dir / "times.txt").string();
  const std::string log = (dir / "run.log").string();
  ASSERT_EQ(gwtest::runGrinwell({"--headless", "--frames", "6", "--draw", "all", "--frame-times", times}), 0);
  std::istringstream in(gwtest::readText(times));
  std::vector<long long> ends;
  // Reading stops at the first thing that is not a number, so stray text in the file shows up as a
  // count other than 6.
  for (long long end = 0; in >> end;) ends.push_back(end);
  ASSERT_EQ(ends.size(), 6u);
  // Equal neighbours are allowed, since two short frames can end on the same tick of the clock.
  // The loop starts at 1 because each time is compared with the one before it.
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_GE(ends[i], ends[i - 1]) << "frame " << i;

  // The parent folder is never made, so opening the file for writing fails whatever rights the
  // user running the test has.
  const std::string unwritable = (dir / "no-such-folder" / "times.txt").string();
  EXPECT_NE(gwtest::runGrinwell({"--headless", "--frames", "2", "--frame-times", unwritable, "--log", log}),
            0);
  EXPECT_NE(gwtest::readText(log).find("ERROR: --frame-times: cannot write " + unwritable),
            std::string::npos);
}

TEST_F(HeadlessRunTest, MenuTapsBackgroundAndForegroundLandOnExactFrames) {
  TempDir dir("frames");
  // The showcase counts its updates; its first button sits at design (384, 310).
  writeFile(dir / "s.script",
            "wait 9\n"
            "dump " +
                (dir / "a.json").string() +
                "\n"
                "tap 384 310\n"
                "background\n"
                "wait 20\n"
                "dump " +
                (dir / "b.json").string() +
                "\n"
                "foreground\n"
                "wait 5\n"
                "dump " +
                (dir / "c.json").string() + "\n");
  ASSERT_EQ(
      gwtest::runGrinwell({"--headless", "--scene", "Showcase", "--script", (dir / "s.script").string()}), 0);
  nlohmann::json a = nlohmann::json::parse(gwtest::readText(dir / "a.json"));
  nlohmann::json b = nlohmann::json::parse(gwtest::readText(dir / "b.json"));
  nlohmann::json c = nlohmann::json::parse(gwtest::readText(dir / "c.json"));
  // Frame 0 only enters the scene; frames 1-9 update.
  EXPECT_EQ(a["state"]["updates"], 9);
  // The down went in after frame 9, frame 10 updated, the up after frame 10 then stopped the loop.
  EXPECT_EQ(b["frame"], 30);
  EXPECT_EQ(b["state"]["updates"], 10);
  EXPECT_EQ(b["state"]["menuTaps"], 1);
  EXPECT_EQ(b["state"]["touches"], 0);  // the menu swallowed it
  EXPECT_EQ(c["state"]["updates"], 15);
  EXPECT_EQ(c["state"]["Which_Character"], 1);
}

TEST_F(HeadlessRunTest, PresetCharacterReachesTheGame) {
  TempDir dir("character");
  // There is no wait before the dump, so the character has to be set by the time the first script
  // command runs, not some frames later.
  writeFile(dir / "s.script", "dump " + (dir / "d.json").string() + "\n");
  ASSERT_EQ(gwtest::runGrinwell({"--headless", "--scene", "Showcase", "--character", "3", "--script",
                                 (dir / "s.script").string()}),
            0);
  EXPECT_EQ(nlohmann::json::parse(gwtest::readText(dir / "d.json"))["state"]["Which_Character"], 3);
}

}  // namespace
