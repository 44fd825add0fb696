// Headless runs that draw only the frames a screenshot reads show the same as
// runs that draw every frame: the same dumps, screenshots, logs, audio and
// saved picture, through scenes with particles and render textures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/pack_check.h"
#include "support/play_script.h"
#include "support/script_text.h"

namespace {

using gwtest::play;
using gwtest::PlayRun;
using gwtest::readText;

class Script : public gwtest::script_text::ScriptLines<Script> {};

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string script;
  std::vector<std::string> files;  // written by the run, compared byte for byte
};

// Brushing: tapped germs burst into particles, foam from the brush, then next saves the patient's picture
// (a render texture) and the tongue room comes up.
Case brushingRoom() {
  Script s;
  s.wait(90).tap(267, 397).wait(30).tap(244, 325).wait(20).shot("germs").dump("germs");
  s.down(109, 707).wait(1);
  for (int k = 1; k <= 25; ++k) s.move(109 + k * 13, 707 - k * 18).wait(1);
  s.wait(5).shot("brushing").dump("brushing").up(434, 257).wait(30);
  s.tap(684, 682).wait(3).shot("tongue_room").dump("tongue_room");
  return {"brushing",
          {"--scene", "Phase_4", "--character", "2", "--seed", "2"},
          s.str(),
          {"germs.png", "germs.json", "brushing.png", "brushing.json", "tongue_room.png", "tongue_room.json",
           "writable/Image_Save.png", "log.txt", "audio.txt"}};
}

// The studio: strokes painted into its canvas (a render texture) between screenshots.
Case studio() {
  Script s;
  s.wait(2).tap(150, 900).wait(2).drag(80, 500, 680, 500, 30).wait(2).shot("line").dump("line");
  s.drag(100, 650, 600, 650, 25).wait(7).drag(300, 420, 300, 580, 16).wait(1).shot("painted").dump("painted");
  return {"studio",
          {"--scene", "Design"},
          s.str(),
          {"line.png", "line.json", "painted.png", "painted.json", "audio.txt"}};
}

TEST(DrawMode, ShotsOnlyRunsShowWhatEveryFrameRunsShow) {
  if (!gwtest::packBesideBinaryHas("manifest.json")) GW_MISSING_PACK("no asset pack next to the binary");
  for (const Case& c : {brushingRoom(), studio()}) {
    std::vector<std::string> all = c.args, shots = c.args;
    all.insert(all.end(), {"--draw", "all"});
    shots.insert(shots.end(), {"--draw", "shots"});
    const PlayRun drawn = play(std::string("draw_all_") + c.name, c.script, all);
    const PlayRun skipped = play(std::string("draw_shots_") + c.name, c.script, shots);
    ASSERT_EQ(drawn.exit_code, 0) << c.name;
    ASSERT_EQ(skipped.exit_code, 0) << c.name;
    for (const std::string& file : c.files) {
      const std::string want = readText(drawn.out / file);
      EXPECT_FALSE(want.empty()) << c.name << ": " << file;
      EXPECT_TRUE(want == readText(skipped.out / file)) << c.name << ": " << file << " differs";
    }
  }
}

}  // namespace
