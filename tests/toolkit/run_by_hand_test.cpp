// The toolkit test program started by hand: from another folder and without any of the variables a
// test runner sets, its tests still find the particle files and the game binary they use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_grinwell.h"

namespace {

bool setByTheRunner(const std::string& entry) {
  for (const char* prefix : {"GRINWELL_", "SDL_", "GTEST_", "ASAN_", "UBSAN_"})
    if (entry.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(RunByHand, TestsFindTheirFilesFromAnotherFolder) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (!setByTheRunner(*e)) environment.emplace_back(*e);
  gwtest::TempDir elsewhere("by-hand");
  gwtest::SpawnOptions options;
  options.stdout_path = (elsewhere / "output.txt").string();
  options.stderr_path = (elsewhere / "errors.txt").string();
  options.environment = &environment;
  options.directory = elsewhere.path().string();
  // The two tests that read a particle file and run the showcase.
  const int code = gwtest::runProgram(std::filesystem::read_symlink("/proc/self/exe").string(),
                                      {"--gtest_filter=KelParticleTest.AddPlacesTheSystemOnTheParent:"
                                       "ToolkitShowcaseRun.LogsTheGesturesOfAScript"},
                                      options);
  EXPECT_EQ(code, 0) << gwtest::readText(elsewhere / "output.txt")
                     << gwtest::readText(elsewhere / "errors.txt");
  EXPECT_NE(gwtest::readText(elsewhere / "output.txt").find("[  PASSED  ] 2 tests."), std::string::npos);
}

}  // namespace
