// The real binary started on odd input: scripts that would crash or ask for a
// gigabyte stop with one line naming the line, and a start after a killed save
// removes the save's temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_grinwell.h"

namespace {

namespace fs = std::filesystem;
using gwtest::TempDir;

// Without the environment variable the path is relative, so the test then has to be started from
// the directory that holds tests/data.
std::string hostileFile(const std::string& name) {
  const char* root = std::getenv("GRINWELL_TESTDATA");
  return std::string(root ? root : "tests/data") + "/hostile/" + name;
}

// Searching backwards from position 0 can match only at the start of a line, so "ERROR: " in the
// middle of a message does not count. Each comparison adds 0 or 1.
int errorLines(const std::string& log) {
  std::istringstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.rfind("ERROR: ", 0) == 0;
  return n;
}

class HostileStartTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(gwtest::grinwellBinary().empty()) << "GRINWELL_BIN is not set"; }
};

TEST_F(HostileStartTest, ScriptsThatCrashedOrAskedForAGigabyteStopWithOneLine) {
  struct Case {
    const char* script;
    int exit_code;
    const char* error;  // "" for none
  };
  // The drag asks for 9999998 frames, far above the limit of 100000, and is refused with exit code
  // 2. The blank script is valid and simply has nothing to do.
  const Case cases[] = {
      {"drag_bomb.script", 2, "drag_bomb.script:1: bad frame count (1 to 100000): drag 0 0 1 1 9999998"},
      {"blank_vt_ff.script", 0, ""},  // lines of \v and of \f were a crash in the parser
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempDir dir("hostile_script");
    std::string log = (dir / "run.log").string();
    int code = gwtest::runGrinwell({"--headless", "--scene", "StartupScene", "--script",
                                    hostileFile(c.script), "--log", log, "--writable", (dir / "w").string()});
    EXPECT_EQ(code, c.exit_code);
    std::string text = gwtest::readText(log);
    // An empty error text means that no error line is allowed; otherwise there must be exactly
    // one, so a refusal may not set off further messages.
    EXPECT_EQ(errorLines(text), *c.error ? 1 : 0) << text;
    if (*c.error) {
      EXPECT_NE(text.find(c.error), std::string::npos) << text;
    }
  }
}

// A script must be a file the game can read whole: an endless one (/dev/zero read until the game aborted
// at 2 GB), a pipe (which would wait for a writer for ever) or a 100 GB file that takes no room is refused
// at once with one line saying what it is. (The command line itself refuses a folder.)
TEST_F(HostileStartTest, AScriptThatIsNoFileOrFarTooLargeIsRefusedAtOnce) {
  TempDir dir("hostile_script_file");
  ASSERT_EQ(::mkfifo((dir / "pipe.script").c_str(), 0644), 0);
  std::ofstream(dir / "sparse.script") << "";
  fs::resize_file(dir / "sparse.script", uintmax_t(100) << 30);
  const std::pair<std::string, const char*> cases[] = {
      {"/dev/zero", "a device, not a file"},
      {(dir / "pipe.script").string(), "a pipe, not a file"},
      {(dir / "sparse.script").string(), "larger than 16 MiB"},
  };
  for (const auto& [script, reason] : cases) {
    SCOPED_TRACE(script);
    std::string log = (dir / "run.log").string();
    EXPECT_EQ(gwtest::runGrinwell({"--headless", "--scene", "StartupScene", "--script", script, "--log", log,
                                   "--writable", (dir / "w").string()}),
              2);
    std::string text = gwtest::readText(log);
    EXPECT_EQ(errorLines(text), 1) << text;
    EXPECT_NE(text.find(script + ": cannot read the script: " + reason), std::string::npos) << text;
    fs::remove(log);
  }
}

TEST_F(HostileStartTest, AStartRemovesTheTemporaryOfASaveThatWasKilled) {
  TempDir dir("stale_temporary");
  // The directories must exist before the files are written: a stream that cannot open its file
  // fails silently, and the checks for removed files would then pass without testing anything.
  fs::create_directories(dir / "w");
  std::ofstream(dir / "w" / "Image_Save.png.tmp") << "half a picture";
  fs::create_directories(dir / "w" / "drawings");
  std::ofstream(dir / "w" / "drawings" / "0003.png.tmp") << "half a kept drawing";
  std::ofstream(dir / "w" / "drawings" / "0002.png") << "a kept drawing";
  std::ofstream(dir / "w" / "keep.txt") << "not ours";
  std::string log = (dir / "run.log").string();
  ASSERT_EQ(gwtest::runGrinwell({"--headless", "--scene", "StartupScene", "--frames", "1", "--log", log,
                                 "--writable", (dir / "w").string()}),
            0);
  EXPECT_FALSE(fs::exists(dir / "w" / "Image_Save.png.tmp"));
  EXPECT_FALSE(fs::exists(dir / "w" / "drawings" / "0003.png.tmp"));
  // The cleanup must spare a finished drawing next to a temporary, and a file the game did not
  // write.
  EXPECT_TRUE(fs::exists(dir / "w" / "drawings" / "0002.png"));
  EXPECT_TRUE(fs::exists(dir / "w" / "keep.txt"));
  EXPECT_EQ(errorLines(gwtest::readText(log)), 0);
}

}  // namespace
