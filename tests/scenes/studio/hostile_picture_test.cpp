// The studio against what a writable folder may hold and what a finger may do:
// a saved picture that is no PNG (or would take gigabytes) gives the default
// picture, a relative --writable still finds the saved picture, and a move from
// far off the window stays a bounded stroke.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/pack_check.h"
#include "support/play_script.h"
#include "support/render_fixture.h"

namespace {

namespace fs = std::filesystem;
using gwtest::PlayRun;
using nlohmann::json;

std::string hostileFile(const std::string& name) {
  const char* root = std::getenv("GRINWELL_TESTDATA");
  return std::string(root ? root : "tests/data") + "/hostile/" + name;
}

// The picture behind the canvas (the layer's second child).
std::string background(const json& dump) {
  return dump["nodes"][0]["children"][1].value("image", "");
}

// Plays the studio with `writable` as given on the command line (relative to the test's folder or not).
PlayRun playStudio(const std::string& name, const std::string& script, const std::string& writable) {
  PlayRun run;
  run.out = fs::current_path() / "e2e-out" / name;
  std::string text = script;
  for (size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, run.out.string());
  std::ofstream(run.out / "play.script") << text;
  run.exit_code = gwtest::runGrinwell(
      {"--headless", "--scene", "Design", "--seed", "7", "--script", (run.out / "play.script").string(),
       "--log", (run.out / "log.txt").string(), "--writable", writable},
      (run.out / "stderr.txt").string());
  return run;
}

fs::path freshOut(const std::string& name) {
  fs::path out = fs::current_path() / "e2e-out" / name;
  fs::remove_all(out);
  fs::create_directories(out / "writable");
  return out;
}

class StudioHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gwtest::packBesideBinaryHas("Background_Drawing.png"))
      GW_MISSING_PACK("no asset pack next to the binary");
  }
};

// Each file sits where the fourth treatment room saves its picture. Before, the GIF took 2.3 GB and showed
// black, the small SVG showed as a 9000-wide picture and the big one asked for 3.6 GB.
TEST_F(StudioHostile, ASavedPictureThatIsNoPngGivesTheDefaultPicture) {
  for (const char* file :
       {"frame_bomb.gif", "svg_behind_jpeg.png", "svg_behind_jpeg_huge.png", "pixel_bomb.png"}) {
    SCOPED_TRACE(file);
    std::string name = std::string("studio_hostile_") + file;
    for (char& c : name)
      if (c == '.') c = '_';
    fs::path out = freshOut(name);
    fs::copy_file(hostileFile(file), out / "writable" / "Image_Save.png");
    PlayRun run = playStudio(name, "wait 2\ndump {out}/entry.json\n", (out / "writable").string());
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(background(run.dump("entry")), "Background_Drawing.png");
    int loader_lines = 0;
    for (const std::string& line : run.logLines())
      loader_lines +=
          line.rfind("ERROR: cannot load image " + (out / "writable" / "Image_Save.png").string(), 0) == 0;
    EXPECT_EQ(loader_lines, 1);
  }
}

// What lies where the picture is saved may be no file at all, or a file of 100 GB that takes no room: the
// studio opens at once with the default picture and a line that says what is there. Before, a pipe hung the
// game in its open for ever and the large file aborted it.
TEST_F(StudioHostile, ASavedPictureThatIsNoFileOrFarTooLargeGivesTheDefaultPictureAtOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a pipe, not a file"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a file"},
      {"sparse",
       [](const fs::path& p) {
         std::ofstream(p) << "";
         fs::resize_file(p, uintmax_t(100) << 30);
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = std::string("studio_saved_") + c.name;
    fs::path out = freshOut(name);
    c.make(out / "writable" / "Image_Save.png");
    PlayRun run = playStudio(name, "wait 2\ndump {out}/entry.json\n", (out / "writable").string());
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(background(run.dump("entry")), "Background_Drawing.png");
    int errors = 0, explained = 0;
    for (const std::string& line : run.logLines()) {
      if (line.rfind("ERROR: ", 0) != 0) continue;
      ++errors;
      explained +=
          line.find("Image_Save.png") != std::string::npos && line.find(c.reason) != std::string::npos;
    }
    EXPECT_EQ(explained, 1);
    EXPECT_LE(errors, 2);  // the loader's line and the studio's fallback at most
  }
}

// A relative --writable is taken from where the game started: the studio shows the picture saved there.
TEST_F(StudioHostile, ARelativeWritableFolderStillShowsTheSavedPicture) {
  fs::path out = freshOut("studio_relative_writable");
  ASSERT_TRUE(gwtest::writeTestPng((out / "writable" / "Image_Save.png").string(),
                                   gwtest::solidPixels(768, 1024, 40, 90, 200, 255)));
  std::string relative = fs::relative(out / "writable", fs::current_path()).string();
  ASSERT_NE(relative.front(), '/');
  PlayRun run = playStudio("studio_relative_writable", "wait 2\ndump {out}/entry.json\n", relative);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(background(run.dump("entry")), (out / "writable" / "Image_Save.png").lexically_normal().string());
  for (const std::string& line : run.logLines())
    EXPECT_EQ(line.rfind("ERROR: ", 0), std::string::npos) << line;
}

// A finger that jumps to a parking place far off the window and back draws two strokes to the window's edge,
// not hundreds of millions of stamps.
TEST_F(StudioHostile, AMoveFromFarOffTheWindowIsABoundedStroke) {
  fs::path out = freshOut("studio_far_move");
  PlayRun run =
      playStudio("studio_far_move",
                 "wait 2\ndown 300 500\nwait 1\nmove 456456 456456448\nwait 1\nmove 300 500\nwait 1\n"
                 "up 300 500\nwait 1\ndown -99999999 3e38\nwait 1\nmove 300 500\nwait 1\nup 300 500\n"
                 "wait 2\ndump {out}/after.json\n",
                 (out / "writable").string());
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("after")["scene"], "Design");
}

}  // namespace
