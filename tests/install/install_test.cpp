// The game as `cmake --install` lays it out: only the game, its data and its desktop files; the installed
// binary, moved with its prefix to where neither the build tree nor the configured folder is, finds its pack
// and its parents' page by itself; without a usable pack it stops with one line naming where it looked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "host/data_dirs.h"
#include "support/run_grinwell.h"

// Each test here installs the finished build into a temporary folder, renames the installed tree,
// and then either inspects its files or runs the game from it. The fixture does the install and
// the move before the test body, and its runner starts the moved binary with a controlled
// environment and hands back the exit code and the log. The tests judge the game by those two, by
// its stderr and by a screenshot. Because the install belongs to one test, a test may damage the
// pack it was given.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using gwtest::TempDir;

const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// A variable that is set but empty gives "", not the fallback; SetUp treats that the same as one
// that is not set.
std::string envOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

// A program found on PATH, as a shell would ("" when there is none).
std::string onPath(const std::string& program) {
  std::istringstream path(envOr("PATH", "/usr/bin:/bin"));
  // An empty entry between two colons leaves the bare program name, which is looked up in the
  // current directory.
  for (std::string dir; std::getline(path, dir, ':');) {
    fs::path candidate = fs::path(dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, and an empty text
// gives none.
std::vector<std::string> lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

int errorLines(const std::string& log) {
  int n = 0;
  // rfind with position 0 can match at the start of the line alone, so an ERROR further along a
  // line is not counted.
  for (const std::string& line : lines(log)) n += line.rfind("ERROR", 0) == 0;
  return n;
}

class InstallTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a half-made
  // install.
  void SetUp() override {
    std::string cmake = envOr("GRINWELL_CMAKE", "");
    std::string build = envOr("GRINWELL_BUILD_DIR", "");
    ASSERT_FALSE(cmake.empty() || build.empty()) << "GRINWELL_CMAKE or GRINWELL_BUILD_DIR is not set";
    fs::path staged = dir_ / "staged";
    gwtest::SpawnOptions quiet;
    // The install's long file list goes to a file and is shown just when the install fails.
    quiet.stdout_path = (dir_ / "install.txt").string();
    ASSERT_EQ(gwtest::runProgram(cmake, {"--install", build, "--prefix", staged.string()}, quiet), 0)
        << gwtest::readText(dir_ / "install.txt");
    // Moved after installing: what the game finds, it finds relative to itself.
    fs::rename(staged, prefix_);
  }

  // The code stays -1 until the program has been run.
  struct Run {
    int code = -1;
    std::string log;
  };
  // Runs the installed game headless from outside the build tree, with extra "NAME=value" settings.
  Run runInstalled(const std::vector<std::string>& args, const std::vector<std::string>& settings = {}) {
    // The caller's own GRINWELL_DATA_DIR is dropped, or the game would look there instead of
    // finding its pack by itself; a case that wants one passes it in settings.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("GRINWELL_DATA_DIR=", 0) != 0) env.push_back(*e);
    env.insert(env.end(), settings.begin(), settings.end());
    gwtest::SpawnOptions options;
    // This is a pointer to the local vector, so env has to live until runProgram returns.
    options.environment = &env;
    // Starting in the temporary folder keeps a relative path from reaching the build tree.
    options.directory = dir_.path().string();
    options.stderr_path = (dir_ / "stderr.txt").string();
    std::string log = (dir_ / "run.log").string();
    fs::remove(log);  // the game adds to a log that is there
    std::vector<std::string> all = {"--headless", "--log", log, "--writable", (dir_ / "writable").string()};
    all.insert(all.end(), args.begin(), args.end());
    Run run;
    run.code = gwtest::runProgram((prefix_ / "bin" / "grinwell").string(), all, options);
    run.log = gwtest::readText(log);
    return run;
  }

  // The data folder setting has to be relative: joining an absolute path with / would drop prefix_
  // and point outside the moved tree.
  fs::path data() const { return prefix_ / GRINWELL_INSTALL_DATADIR; }

  // Must stay declared before prefix_, whose initializer uses it; members are initialized in the
  // order of declaration.
  TempDir dir_{"install"};
  fs::path prefix_ = dir_ / "moved";
};

// Whole sets are compared, so a file too many fails as well as a missing one. Nine fixed names and
// nine icon sizes make 18; pack files are counted apart.
TEST_F(InstallTest, OnlyTheGameItsDataAndItsDesktopFilesAreInstalled) {
  std::set<std::string> expected = {
      "bin/grinwell",
      std::string(GRINWELL_INSTALL_DATADIR) + "/parents/index.html",
      std::string(GRINWELL_INSTALL_DATADIR) + "/icons/hicolor/128x128/apps/grinwell.png",  // the window's
      "share/icons/hicolor/scalable/apps/grinwell.svg",
      "share/applications/com.orvane.grinwell.desktop",
      "share/metainfo/com.orvane.grinwell.metainfo.xml",
      "share/man/man6/grinwell.6.gz",
      "share/doc/grinwell/copyright",
      "share/doc/grinwell/changelog.Debian.gz",
  };
  for (int size : kIconSizes)
    expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/grinwell.png");
  std::set<std::string> found;
  size_t pack_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
    if (entry.is_directory()) continue;
    std::string name = entry.path().lexically_relative(prefix_).string();
    // The closing slash limits the count to files inside the assets folder; a sibling such as
    // assets-old would land in found and fail the comparison.
    if (name.rfind(GRINWELL_INSTALL_DATADIR "/assets/", 0) == 0)
      ++pack_files;
    else
      found.insert(name);
  }
  EXPECT_EQ(found, expected);  // no tests, benchmarks or build tools
  std::string why;
  EXPECT_TRUE(grinwell::isUsablePack((data() / "assets").string(), why)) << why;
  // A lower bound, so that the pack can grow without a change here.
  EXPECT_GT(pack_files, 450u);
  EXPECT_EQ(access((prefix_ / "bin/grinwell").c_str(), X_OK), 0);
  // The folder name promises a pixel size, so the picture itself is opened and measured.
  for (int size : kIconSizes) {
    gwtest::PngImage icon;
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    ASSERT_TRUE(gwtest::readPng(prefix_ / "share/icons/hicolor" / name / "apps/grinwell.png", icon)) << name;
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
  }
}

TEST_F(InstallTest, TheDesktopEntryMetainfoAndManualPageAreValid) {
  struct Check {
    const char* tool;
    std::vector<std::string> args;
  };
  const Check checks[] = {
      {"desktop-file-validate", {(prefix_ / "share/applications/com.orvane.grinwell.desktop").string()}},
      {"appstreamcli",
       {"validate", "--no-net", (prefix_ / "share/metainfo/com.orvane.grinwell.metainfo.xml").string()}},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.tool);
    std::string tool = onPath(c.tool);
    // A missing validator fails the test rather than skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_FALSE(tool.empty()) << c.tool << " is not installed (scripts/install-deps.sh)";
    gwtest::SpawnOptions options;
    options.stdout_path = (dir_ / "check.txt").string();
    options.stderr_path = (dir_ / "check-err.txt").string();
    EXPECT_EQ(gwtest::runProgram(tool, c.args, options), 0)
        << gwtest::readText(dir_ / "check.txt") << gwtest::readText(dir_ / "check-err.txt");
  }
  // The menu finds the game among games for children, and the window it opens belongs to the entry.
  std::string entry = gwtest::readText(prefix_ / "share/applications/com.orvane.grinwell.desktop");
  // The newline in each pattern pins the end of the value: "Exec=grinwell --x" would not match.
  for (const char* line :
       {"Exec=grinwell\n", "Icon=grinwell\n", "Categories=Game;KidsGame;\n", "StartupWMClass=grinwell\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  std::string metainfo = gwtest::readText(prefix_ / "share/metainfo/com.orvane.grinwell.metainfo.xml");
  // The version is joined in at compile time, so raising it without adding a release entry to the
  // metainfo fails here.
  EXPECT_NE(metainfo.find("<release version=\"" GRINWELL_VERSION "\""), std::string::npos);
  for (const char* attribute : {"money-advertising", "money-purchasing", "social-info", "social-chat"})
    EXPECT_NE(metainfo.find(std::string("\"") + attribute + "\">none<"), std::string::npos) << attribute;

  gwtest::SpawnOptions unzip;
  // gzip -dc writes the page to stdout, which is caught in a file; the installed .gz stays as it
  // is.
  unzip.stdout_path = (dir_ / "grinwell.6").string();
  ASSERT_EQ(
      gwtest::runProgram(onPath("gzip"), {"-dc", (prefix_ / "share/man/man6/grinwell.6.gz").string()}, unzip),
      0);
  std::string page = gwtest::readText(dir_ / "grinwell.6");
  for (const char* part : {".TH GRINWELL 6", "Grinwell " GRINWELL_VERSION, ".SH OPTIONS", ".SH KEYS",
                           ".SH FILES", ".SH ENVIRONMENT", "GRINWELL_DATA_DIR", "F11"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
}

TEST_F(InstallTest, TheMovedGameShowsItsTitleAndFindsItsParentsPage) {
  // The title, then the grown-ups panel's lock held for three seconds.
  std::ofstream(dir_ / "title.script") << "wait 60\nscreenshot " << (dir_ / "title.png").string()
                                       << "\nback\nwait 1\ndown 518 540\nwait 200\nup 518 540\nwait 1\n";
  // The script holds the lock for 200 frames; three seconds at 60 frames a second are 180, which
  // leaves 20 to spare.
  Run run = runInstalled({"--script", (dir_ / "title.script").string()});
  ASSERT_EQ(run.code, 0) << run.log << gwtest::readText(dir_ / "stderr.txt");
  EXPECT_EQ(errorLines(run.log), 0) << run.log;
  EXPECT_EQ(errorLines(gwtest::readText(dir_ / "stderr.txt")), 0);

  gwtest::PngImage title;
  ASSERT_TRUE(gwtest::readPng(dir_ / "title.png", title));
  std::set<unsigned> colours;
  for (int y = 0; y < title.height; y += 8)
    for (int x = 0; x < title.width; x += 8) {
      const unsigned char* p = title.at(x, y);
      // Packs the first three bytes of a pixel into one number, so 255, 128, 0 becomes 0xFF8000.
      // With steps of 8 both ways, one pixel in 64 is sampled.
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 200u) << "the title screenshot is blank or nearly so";

  std::string page = "Host: parents' page file://" + (data() / "parents/index.html").string();
  EXPECT_NE(run.log.find(page), std::string::npos) << run.log;
}

TEST_F(InstallTest, AMissingOrBrokenPackStopsWithOneLineNamingThePlacesLookedAt) {
  std::string why;
  // A usable pack in the configured folder of this machine would be found once the moved one is
  // spoilt, and the game would start.
  bool elsewhere = grinwell::isUsablePack(std::string(GRINWELL_DATA_CONFIGURED) + "/assets", why);
  fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  fs::path pack = data() / "assets";
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    std::function<void()> spoil;  // each case spoils the pack a little more
    std::vector<std::string> named;
    // Left empty when there is nothing to rule out.
    std::string not_named;
  };
  // The order matters: the first case needs the pack whole, to show that GRINWELL_DATA_DIR shuts
  // it out, and the last removes it.
  const Case cases[] = {
      {"GRINWELL_DATA_DIR is the only place",
       {"GRINWELL_DATA_DIR=" + empty.string()},
       [] {},
       {empty.string() + "/assets (missing)"},
       pack.string()},
      {"a file cut short",
       {},
       [&] { fs::resize_file(pack / "bg_ipad.png", 10); },
       {pack.string() + " (1 of ", "files missing or cut short, first bg_ipad.png)"},
       ""},
      {"a manifest that is no pack's",
       {},
       [&] { std::ofstream(pack / "manifest.json") << "{\"assets\": 3}"; },
       {pack.string() + " (manifest.json is not a pack's manifest)"},
       ""},
      {"no pack",
       {},
       [&] { fs::remove_all(pack); },
       {pack.string() + " (missing)", std::string(GRINWELL_DATA_CONFIGURED) + "/assets",
        (prefix_ / "bin/assets (missing)").string(), "GRINWELL_DATA_DIR"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    // The case that sets GRINWELL_DATA_DIR still runs, since the configured folder is not searched
    // then.
    if (c.settings.empty() && elsewhere) {
      std::cout << "skipped: a game installed in " GRINWELL_DATA_CONFIGURED " would be found\n";
      continue;
    }
    Run run = runInstalled({"--frames", "5"}, c.settings);
    EXPECT_EQ(run.code, 1);
    // Stops the remaining cases too, as they build on this one's state.
    ASSERT_EQ(errorLines(run.log), 1) << run.log;
    EXPECT_NE(run.log.find("ERROR: no usable asset pack; looked in "), std::string::npos) << run.log;
    for (const std::string& part : c.named)
      EXPECT_NE(run.log.find(part), std::string::npos) << part << "\n" << run.log;
    // Searching for an empty text succeeds at position 0, so without this guard the check below
    // would fail.
    if (!c.not_named.empty()) {
      EXPECT_EQ(run.log.find(c.not_named), std::string::npos) << run.log;
    }
  }
}

}  // namespace
