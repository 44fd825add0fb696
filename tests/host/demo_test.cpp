// `grinwell --demo --headless`: the game plays its whole tour by itself and
// leaves a screenshot of every step in the folder it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/play_script.h"
#include "support/run_grinwell.h"

namespace {

using gwtest::PlayRun;

// Judges the run from outside, by its exit code, its log and the files it leaves.
TEST(Demo, PlaysEveryRoomReachesTheStudioAndReturnsHome) {
  PlayRun run;
  run.out = std::filesystem::current_path() / "e2e-out" / "demo";
  // Leftovers of an earlier run would otherwise satisfy the checks for screenshots and the saved
  // drawing.
  std::filesystem::remove_all(run.out);
  std::filesystem::create_directories(run.out);
  const std::filesystem::path writable = run.out / "writable";
  run.exit_code = gwtest::runGrinwell(
      {"--demo", "--headless", "--writable", writable.string(), "--log", (run.out / "log.txt").string()},
      (run.out / "stderr.txt").string());
  ASSERT_EQ(run.exit_code, 0);

  // The rooms in the order the game goes, each named once as the demo reaches it.
  std::vector<std::string> rooms;
  // The prefix "Demo: " is six characters long, so a room line is one with no further space from
  // position 6 on: "Demo: Phase_1" gives "Phase_1", while "Demo: the whole game was played" is
  // passed over.
  for (const std::string& line : run.logLines())
    if (line.rfind("Demo: ", 0) == 0 && line.find(' ', 6) == std::string::npos)
      rooms.push_back(line.substr(6));
  EXPECT_EQ(rooms,
            (std::vector<std::string>{"StartupScene", "CharacterScene", "Phase_1", "Phase_2", "Phase_3",
                                      "Phase_4", "LingoraPhase5", "Design", "StartupScene"}));
  EXPECT_TRUE(run.logged("Demo: the whole game was played"));
  EXPECT_TRUE(run.logged("Image Captured Successfully"));  // the brushing room was left with next
  EXPECT_TRUE(std::filesystem::exists(writable / "drawings" / "0001.png"));  // the studio's picture kept

  const std::filesystem::path shots = writable / "demo";
  EXPECT_TRUE(run.logged("Demo: screenshots of each room go to " + shots.string()));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    names.push_back(entry.path().filename());
  // Directory iteration has no fixed order; sorting by name puts the closing screenshot last for
  // the check on names.back().
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  for (const char* room : {"_StartupScene_", "_CharacterScene_", "_Phase_1_", "_Phase_2_", "_Phase_3_",
                           "_Phase_4_", "_LingoraPhase5_", "_Design_"})
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [room](const std::string& n) {
      return n.find(room) != std::string::npos;
    })) << room;
  // Skips the first two characters of the file name, so the check does not depend on how many
  // screenshots came before.
  EXPECT_EQ(names.back().substr(2), "_StartupScene_home.png");
  gwtest::PngImage home;
  ASSERT_TRUE(gwtest::readPng(shots / names.back(), home));
  EXPECT_EQ(home.width, 768);
  int errors = 0;
  // Adds 1 for each line that begins with "ERROR: "; the same text further inside a line does not
  // count.
  for (const std::string& line : run.logLines()) errors += line.rfind("ERROR: ", 0) == 0;
  EXPECT_EQ(errors, 0);
}

// Giving both options must end with exit code 2 and a message on stderr.
TEST(Demo, PlaysItsOwnScriptOnly) {
  gwtest::TempDir dir("demo_with_script");
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the game starts and a missing file cannot be the reason for the refusal.
  std::ofstream(dir / "s.script") << "wait 1\n";
  EXPECT_EQ(gwtest::runGrinwell({"--demo", "--headless", "--script", (dir / "s.script").string(),
                                 "--writable", (dir / "w").string()},
                                (dir / "err.txt").string()),
            2);
  EXPECT_NE(gwtest::readText(dir / "err.txt").find("--demo plays its own script"), std::string::npos);
}

}  // namespace
