// Keeping drawings when the folder is not the game's alone: two real games
// leaving the studio at the same moment over one writable folder, and a
// drawings folder the game may write but not list.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/play_script.h"
#include "support/run_grinwell.h"

namespace keeping_test {
namespace {

namespace fs = std::filesystem;
using gwtest::PlayRun;

bool havePack() {
  fs::path bin = gwtest::grinwellBinary();
  return fs::exists(bin.parent_path() / "assets" / "Background_Drawing.png");
}

// One game in the studio: a stroke along the row y, then home (which keeps the drawing).
struct Game {
  fs::path out;
  int y;
  pid_t pid = -1;
};

// Starts the game without waiting for it; its exit code comes from finish().
void start(Game& game, const fs::path& writable, const std::vector<std::string>& prefix = {}) {
  fs::create_directories(game.out);
  std::ofstream(game.out / "play.script")
      << "wait 2\ndrag 80 " << game.y << " 680 " << game.y << " 12\nwait 2\ntap 680 720\nwait 3\n";
  std::vector<std::string> args = prefix;
  args.push_back(gwtest::grinwellBinary());
  for (const std::string& a :
       {std::string("--headless"), std::string("--scene"), std::string("Design"), std::string("--script"),
        (game.out / "play.script").string(), std::string("--log"), (game.out / "log.txt").string(),
        std::string("--writable"), writable.string()})
    args.push_back(a);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, (game.out / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (posix_spawn(&game.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) game.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
}

int finish(Game& game) {
  int status = 0;
  if (game.pid <= 0 || waitpid(game.pid, &status, 0) != game.pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> logLines(const Game& game) {
  return PlayRun::lines(game.out / "log.txt");
}

// Whether the kept picture shows a stroke (the first colour, red) along row y (design units, y up).
bool strokeAt(const gwtest::PngImage& png, int y) {
  const unsigned char* p = png.at(380, png.height - 1 - y);
  return p[0] > 200 && p[1] < 80 && p[2] < 80;
}

class KeepingPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!havePack()) GTEST_SKIP() << "no asset pack next to the binary";
  }
};

// Before, both games took the same number and wrote the same temporary: drawings were lost, torn, or
// reported kept and then replaced by the other game's.
TEST_F(KeepingPlay, TwoGamesOnOneFolderKeepEveryDrawingWholeAndReplaceNone) {
  const fs::path root = fs::current_path() / "e2e-out" / "keeping_two_games";
  fs::remove_all(root);
  const fs::path writable = root / "writable";
  fs::create_directories(writable);
  constexpr int kRounds = 3;
  std::set<std::string> kept;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    Game games[2] = {{root / ("a" + std::to_string(round)), 500},
                     {root / ("b" + std::to_string(round)), 300}};
    for (Game& g : games) start(g, writable);
    for (Game& g : games) {
      ASSERT_EQ(finish(g), 0) << gwtest::readText(g.out / "stderr.txt");
      int lines = 0;
      for (const std::string& line : logLines(g)) {
        EXPECT_EQ(line.rfind("ERROR: ", 0), std::string::npos) << line;
        if (line.rfind("Drawing kept: ", 0) != 0) continue;
        ++lines;
        std::string path = line.substr(14);
        EXPECT_TRUE(kept.insert(path).second) << path << " was kept twice";
        gwtest::PngImage png;
        ASSERT_TRUE(gwtest::readPng(path, png)) << path << " does not decode";
        // Its own stroke, not the other game's: nothing replaced it since.
        EXPECT_TRUE(strokeAt(png, g.y)) << path;
        EXPECT_FALSE(strokeAt(png, g.y == 500 ? 300 : 500)) << path;
      }
      EXPECT_EQ(lines, 1);
    }
  }
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(writable / "drawings"))
    files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, std::vector<std::string>(kept.begin(), kept.end()));  // no temporary left, none lost
  EXPECT_EQ(files.size(), size_t(2 * kRounds));
}

// Writable but not listable, the folder could hide 0001.png: before, it was replaced without a word.
TEST_F(KeepingPlay, ADrawingsFolderThatCannotBeListedKeepsNothingAndReplacesNothing) {
  const fs::path root = fs::current_path() / "e2e-out" / "keeping_unlistable";
  fs::remove_all(root);
  const fs::path writable = root / "writable";
  fs::create_directories(writable / "drawings");
  std::ofstream(writable / "drawings" / "0001.png") << "the child's first drawing";
  // Root lists every folder: the game then runs as nobody, who may write and enter the folder but not list
  // it.
  std::vector<std::string> prefix;
  if (::geteuid() == 0) {
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv";
    prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    fs::permissions(root, fs::perms::all);
    fs::permissions(writable, fs::perms::all);
  }
  fs::permissions(writable / "drawings", fs::perms::owner_write | fs::perms::owner_exec |
                                             fs::perms::others_write | fs::perms::others_exec);
  Game game{root / "game", 500};
  fs::create_directories(game.out);
  fs::permissions(game.out, fs::perms::all);
  start(game, writable, prefix);
  int code = finish(game);
  fs::permissions(writable / "drawings", fs::perms::owner_all);
  ASSERT_EQ(code, 0) << gwtest::readText(game.out / "stderr.txt");
  int errors = 0;
  for (const std::string& line : logLines(game)) {
    errors += line.rfind("ERROR: ", 0) == 0;
    EXPECT_EQ(line.rfind("Drawing kept", 0), std::string::npos) << line;
  }
  EXPECT_EQ(errors, 1);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(writable / "drawings"))
    files.push_back(entry.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"0001.png"});
  EXPECT_EQ(gwtest::readText(writable / "drawings" / "0001.png"), "the child's first drawing");
}

}  // namespace
}  // namespace keeping_test
