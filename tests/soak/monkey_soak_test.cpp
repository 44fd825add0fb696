// Monkey soak: every scene played by a seeded monkey through the real binary
// (taps, drags, several fingers, back, background and foreground, points far
// off the screen) for a bounded number of frames; then the game must still
// answer: the back key leads to the title (past the grown-ups panel) and the
// title's play button to the patients. Scripts that once failed live in tests/data/soak/ and are played
// the same way. GRINWELL_SOAK_SEED and GRINWELL_SOAK_FRAMES try other seeds
// and lengths (a failing seed's script is kept in the run's folder as
// monkey.script: copy it to tests/data/soak/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/monkey.h"
#include "support/pack_check.h"
#include "support/play_script.h"

namespace {

namespace fs = std::filesystem;
using gwtest::PlayRun;

unsigned envNumber(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// After the monkey: every scene's way out, then a touch the title must answer. The back key leads from every
// room to the title; on the title it opens the grown-ups panel (or closes it, if the monkey left it open),
// and a tap beside the panel's card closes it where the title has nothing to touch.
const char* const kWayOut =
    "foreground\nwait 5\ndump {out}/soaked.json\n"
    "back\nwait 3\ndump {out}/home.json\n"
    "tap 10 1014\nwait 3\ndump {out}/ready.json\n"
    "wait 120\ntap 384 268\nwait 10\ndump {out}/answered.json\n";

void expectStillAnswers(const PlayRun& run) {
  ASSERT_EQ(run.exit_code, 0) << gwtest::readText(run.out / "stderr.txt");
  if (run.logged("Host: leaving the game")) {
    // The monkey found the grown-ups panel's way out of the game: a door that works, nothing more to ask.
    ::testing::Test::RecordProperty("left", "through the grown-ups panel");
    return;
  }
  const std::vector<std::string> known = {"StartupScene", "CharacterScene", "Phase_1", "Phase_2", "Phase_3",
                                          "Phase_4",      "LingoraPhase5",  "Design",  "Gallery"};
  std::string soaked = run.dump("soaked").value("scene", "");
  EXPECT_NE(std::find(known.begin(), known.end(), soaked), known.end()) << "after the monkey: " << soaked;
  EXPECT_EQ(run.dump("home").value("scene", ""), "StartupScene") << "from " << soaked;
  nlohmann::json ready = run.dump("ready");
  EXPECT_EQ(ready.value("scene", ""), "StartupScene") << "from " << soaked;
  EXPECT_FALSE(ready["host"]["panel"].value("open", true)) << "from " << soaked;
  EXPECT_EQ(run.dump("answered").value("scene", ""), "CharacterScene") << "from " << soaked;
}

struct SoakCase {
  const char* scene;
  const char* window;  // "" for the default
  unsigned seed;       // added to the base seed
};

class MonkeySoak : public ::testing::TestWithParam<SoakCase> {
 protected:
  void SetUp() override {
    if (!gwtest::packBesideBinaryHas("Play_btn.png")) GW_MISSING_PACK("no asset pack next to the binary");
  }
};

TEST_P(MonkeySoak, TheSceneStillAnswersAndLeadsOut) {
  const SoakCase& c = GetParam();
  unsigned seed = envNumber("GRINWELL_SOAK_SEED", 20) + c.seed;
  int frames = static_cast<int>(envNumber("GRINWELL_SOAK_FRAMES", 240));
  std::string script = gwtest::Monkey(seed).play(frames) + kWayOut;
  // Every frame drawn: the renderer sees what the monkey does too.
  std::vector<std::string> args = {"--scene", c.scene, "--seed", std::to_string(seed), "--draw", "all"};
  if (*c.window) args.insert(args.end(), {"--window", c.window});
  PlayRun run = gwtest::play(std::string("soak_") + c.scene, script, args);
  std::ofstream(run.out / "monkey.script") << "# --scene " << c.scene << " --seed " << seed << "\n" << script;
  SCOPED_TRACE("monkey seed " + std::to_string(seed) + ", script in " + (run.out / "monkey.script").string());
  expectStillAnswers(run);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeySoak,
                         ::testing::Values(SoakCase{"StartupScene", "", 0},
                                           SoakCase{"CharacterScene", "1000x900", 1},
                                           SoakCase{"Phase_1", "", 2}, SoakCase{"Phase_2", "", 3},
                                           SoakCase{"Phase_3", "600x1100", 4}, SoakCase{"Phase_4", "", 5},
                                           SoakCase{"LingoraPhase5", "", 6},
                                           SoakCase{"Design", "1000x900", 7}, SoakCase{"Gallery", "", 8}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Kept scripts: the first line names the scene and the game seed ("# --scene NAME --seed N").
TEST(MonkeySoakRegressions, EveryKeptScriptStillPlaysThrough) {
  if (!gwtest::packBesideBinaryHas("Play_btn.png")) GW_MISSING_PACK("no asset pack next to the binary");
  const char* root = std::getenv("GRINWELL_TESTDATA");
  fs::path dir = fs::path(root ? root : "tests/data") / "soak";
  int played = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".script") continue;
    SCOPED_TRACE(entry.path().string());
    std::string text = gwtest::readText(entry.path());
    std::string scene = "StartupScene", seed = "7";
    std::istringstream first(text.substr(0, text.find('\n')));
    for (std::string word; first >> word;) {
      if (word == "--scene") first >> scene;
      if (word == "--seed") first >> seed;
    }
    // Kept whole (monkey and way out), so a fix elsewhere cannot make it pass by changing the tail.
    PlayRun run = gwtest::play("soak_kept_" + entry.path().stem().string(), text,
                               {"--scene", scene, "--seed", seed, "--draw", "all"});
    expectStillAnswers(run);
    ++played;
  }
  RecordProperty("scripts", played);
}

}  // namespace
