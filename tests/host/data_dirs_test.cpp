// Where the game looks for its data, in order, and what it takes from there.
#include "host/data_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "support/run_grinwell.h"

namespace {

namespace fs = std::filesystem;

TEST(DataDirs, TheEnvironmentAloneElseBesideTheBinaryThenConfiguredThenTheBinarysFolder) {
  // The expected paths are built with lexically_normal, which works on the text alone, so
  // /opt/game need not exist on the machine running the test.
  const std::string configured = fs::path(GRINWELL_DATA_CONFIGURED).lexically_normal().string();
  const std::string relative_to_opt =
      (fs::path("/opt/game/bin") / GRINWELL_DATA_RELATIVE).lexically_normal().string();
  // Used by the last case, where the binary's folder is the configured folder itself, so the
  // relative setting is joined to that instead of /opt/game/bin.
  const std::string beside_configured =
      (fs::path(GRINWELL_DATA_CONFIGURED) / GRINWELL_DATA_RELATIVE).lexically_normal().string();
  struct Case {
    const char* name;
    const char* environment;
    std::string binary_dir;
    std::vector<std::string> expected;
  };
  // Whole lists are compared, so order and length both count. A trailing slash is dropped from the
  // environment's folder and the binary's. In the last case the configured folder and the binary's
  // are equal, leaving two entries instead of three.
  const Case cases[] = {
      {"environment set", "/srv/grinwell/", "/opt/game/bin", {"/srv/grinwell"}},
      {"environment empty is unset", "", "/opt/game/bin/", {relative_to_opt, configured, "/opt/game/bin"}},
      {"environment unset", nullptr, "/opt/game/bin", {relative_to_opt, configured, "/opt/game/bin"}},
      {"a place named twice is looked at once", nullptr, configured, {beside_configured, configured}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(grinwell::dataFolderCandidates(c.environment, c.binary_dir), c.expected);
  }
  // A relative setting is taken from where the game started.
  std::vector<std::string> relative = grinwell::dataFolderCandidates("data", "/opt/game/bin");
  // Stops here on an empty list, since the next check reads element 0.
  ASSERT_EQ(relative.size(), 1u);
  EXPECT_EQ(relative[0], (fs::current_path() / "data").lexically_normal().string());
}

TEST(DataDirs, TheParentsPageComesFromTheFirstFolderThatHasIt) {
  gwtest::TempDir dir("data_dirs");
  // This folder exists but has no parents page, so the search must pass over it and stop at
  // second, before third.
  fs::create_directories(dir / "first");
  fs::create_directories(dir / "second/parents");
  fs::create_directories(dir / "third/parents");
  std::ofstream(dir / "second/parents/index.html") << "<p>second</p>";
  std::ofstream(dir / "third/parents/index.html") << "<p>third</p>";
  std::vector<std::string> folders = {(dir / "first").string(), (dir / "second").string(),
                                      (dir / "third").string()};
  EXPECT_EQ(grinwell::findParentsPage(folders), (dir / "second/parents/index.html").string());
  // With no page in any folder the result is an empty string.
  EXPECT_EQ(grinwell::findParentsPage({(dir / "first").string()}), "");
}

}  // namespace
