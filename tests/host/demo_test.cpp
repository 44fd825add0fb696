// `grinwell --demo --headless`: the game plays its whole tour by itself and
// leaves a screenshot of every step in the folder it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tour/tour.h"
#include "support/play_script.h"
#include "support/run_grinwell.h"

namespace {

using gwtest::PlayRun;

TEST(Demo, PlaysEveryRoomReachesTheStudioAndReturnsHome) {
  PlayRun run;
  run.out = std::filesystem::current_path() / "e2e-out" / "demo";
  // Clears what an earlier run left. The checks below list the screenshot folder and read its last
  // name, so a stale picture could stand in for one this run never wrote.
  std::filesystem::remove_all(run.out);
  std::filesystem::create_directories(run.out);
  const std::filesystem::path writable = run.out / "writable";
  run.exit_code = gwtest::runGrinwell(
      {"--demo", "--headless", "--writable", writable.string(), "--log", (run.out / "log.txt").string()},
      (run.out / "stderr.txt").string());
  ASSERT_EQ(run.exit_code, 0);

  // The rooms in the order the game goes, each named once as the demo reaches it.
  std::vector<std::string> rooms;
  // "Demo: " is six characters long, so the search for a space starts at the message itself.
  // "Demo: Phase_1" has none and gives "Phase_1", while "Demo: the whole game was played" has
  // several and is passed over. A new one-word demo message would be taken for a room here.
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
  // A directory iterator gives its entries in no set order. Sorting makes names.back() the last
  // picture of the tour, as long as the names' prefixes rise in the order the pictures are taken.
  std::sort(names.begin(), names.end());
  // Has to be an ASSERT: names.back() further down is undefined on an empty vector.
  ASSERT_FALSE(names.empty());
  for (const char* room : {"_StartupScene_", "_CharacterScene_", "_Phase_1_", "_Phase_2_", "_Phase_3_",
                           "_Phase_4_", "_LingoraPhase5_", "_Design_"})
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [room](const std::string& n) {
      return n.find(room) != std::string::npos;
    })) << room;
  // The first two characters are dropped whatever they are, and all the rest must match, so the
  // last picture has to be the one taken back home.
  EXPECT_EQ(names.back().substr(2), "_StartupScene_home.png");
  gwtest::PngImage home;
  ASSERT_TRUE(gwtest::readPng(shots / names.back(), home));
  EXPECT_EQ(home.width, 768);
  int errors = 0;
  // rfind with position 0 matches at the start of the line alone, and the comparison adds 1 or 0
  // to the count.
  for (const std::string& line : run.logLines()) errors += line.rfind("ERROR: ", 0) == 0;
  EXPECT_EQ(errors, 0);
}

// The title's play button broken (its picture missing from the pack): the demo never leaves the title.
// Before, it still said the whole game was played and ended well.
TEST(Demo, ADemoThatNeverLeavesTheTitleSaysWhereItStoppedAndFails) {
  const std::filesystem::path pack = std::filesystem::path(gwtest::grinwellBinary()).parent_path() / "assets";
  if (!std::filesystem::exists(pack / "Play_btn.png")) GTEST_SKIP() << "no asset pack next to the binary";
  gwtest::TempDir dir("demo_stuck");
  std::filesystem::create_directories(dir / "pack");
  // Links the pack's entries instead of copying them. The manifest must stay out of the links: the
  // stream that writes the shortened list below would follow a link and overwrite the real pack's
  // manifest.
  for (const auto& entry : std::filesystem::directory_iterator(pack))
    if (entry.path().filename() != "Play_btn.png" && entry.path().filename() != "manifest.json")
      std::filesystem::create_symlink(entry.path(), dir / "pack" / entry.path().filename());
  // The pack's list without the button, so the pack is whole as far as the game can tell.
  nlohmann::json manifest = nlohmann::json::parse(gwtest::readText(pack / "manifest.json"));
  auto& assets = manifest["assets"];
  // remove_if moves the kept entries to the front and erase cuts off the tail. An entry without a
  // name reads as "" and is kept.
  assets.erase(std::remove_if(assets.begin(), assets.end(),
                              [](const nlohmann::json& a) { return a.value("name", "") == "Play_btn.png"; }),
               assets.end());
  // The unnamed stream closes at the end of this statement, so the list is wholly on disk before
  // the game starts.
  std::ofstream(dir / "pack" / "manifest.json") << manifest.dump();
  const std::string log = (dir / "log.txt").string();
  // A demo that stops on the way exits with 1, unlike the 2 that refused options give in
  // PlaysItsOwnScriptOnly.
  EXPECT_EQ(gwtest::runGrinwell({"--demo", "--headless", "--assets", (dir / "pack").string(), "--writable",
                                 (dir / "w").string(), "--log", log},
                                (dir / "stderr.txt").string()),
            1);
  std::string text = gwtest::readText(log);
  EXPECT_EQ(text.find("Demo: the whole game was played"), std::string::npos) << text;
  EXPECT_NE(text.find("ERROR: Demo: stopped in StartupScene without reaching CharacterScene"),
            std::string::npos)
      << text;
}

TEST(Demo, ProgressCountsTheRoomsReachedInTheTourOrder) {
  const std::vector<std::string> whole = {"StartupScene",  "CharacterScene", "Phase_1",
                                          "Phase_2",       "Phase_3",        "Phase_4",
                                          "LingoraPhase5", "Design",         "StartupScene"};
  struct Case {
    const char* name;
    std::vector<std::string> seen;
    bool complete;
    const char* last;
    const char* next;
  };
  std::vector<std::string> skipped = whole;
  skipped.erase(skipped.begin() + 4);  // Phase_3 never reached
  // A room counts when it is the next one due. The second "StartupScene" in "title only" is not
  // taken for the return home, because CharacterScene is due by then. With Phase_3 left out,
  // progress stays at Phase_2 although Phase_4 and the later rooms are still reported.
  const Case cases[] = {
      {"none", {}, false, "", "StartupScene"},
      {"title only", {"StartupScene", "StartupScene"}, false, "StartupScene", "CharacterScene"},
      {"a room out of turn", {"StartupScene", "Phase_2"}, false, "StartupScene", "CharacterScene"},
      {"one room skipped", skipped, false, "Phase_2", "Phase_3"},
      {"studio, not home", std::vector<std::string>(whole.begin(), whole.end() - 1), false, "Design",
       "StartupScene"},
      {"the whole game", whole, true, "StartupScene", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, as progress carries over from one reached() call to the next.
    grinwell::tour::Progress progress;
    for (const std::string& scene : c.seen) progress.reached(scene);
    EXPECT_EQ(progress.complete(), c.complete);
    EXPECT_EQ(progress.lastReached(), c.last);
    EXPECT_EQ(progress.nextRoom(), c.next);
  }
}

TEST(Demo, PlaysItsOwnScriptOnly) {
  gwtest::TempDir dir("demo_with_script");
  std::ofstream(dir / "s.script") << "wait 1\n";
  EXPECT_EQ(gwtest::runGrinwell({"--demo", "--headless", "--script", (dir / "s.script").string(),
                                 "--writable", (dir / "w").string()},
                                (dir / "err.txt").string()),
            2);
  EXPECT_NE(gwtest::readText(dir / "err.txt").find("--demo plays its own script"), std::string::npos);
}

}  // namespace
