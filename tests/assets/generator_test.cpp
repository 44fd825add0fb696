// The generator is deterministic and incremental: a fresh run gives the very
// bytes the build produced, and a second run into the same place writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/asset_pack.h"

namespace {

namespace fs = std::filesystem;

struct PipeCloser {
  void operator()(FILE* f) const { pclose(f); }
};

// Runs the generator into dir (the icons into dir/icons) and returns what it printed.
std::string generate(const std::string& gen, const fs::path& dir) {
  std::string command =
      "'" + gen + "' --out '" + dir.string() + "' --icons '" + (dir / "icons").string() + "' --jobs 2 2>&1";
  std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
  std::string out;
  char buf[256];
  while (pipe && std::fgets(buf, sizeof buf, pipe.get())) out += buf;
  return out;
}

TEST(AssetGenerator, FreshRunMatchesTheBuildAndARerunWritesNothing) {
  GW_REQUIRE_PACK();
  const char* gen = std::getenv("GRINWELL_ASSET_GEN");
  if (!gen || !fs::exists(gen)) GTEST_SKIP() << "GRINWELL_ASSET_GEN is not set";
  fs::path dir = fs::temp_directory_path() / ("grinwell-pack-" + std::to_string(::getpid()));
  fs::remove_all(dir);

  std::string first = generate(gen, dir);
  ASSERT_NE(first.find("asset pack:"), std::string::npos) << first;
  int files = 0;
  for (const auto& e : fs::directory_iterator(gwtest::packDir())) {
    std::string name = e.path().filename().string();
    ++files;
    EXPECT_EQ(gwtest::readAll(e.path().string()), gwtest::readAll((dir / name).string()))
        << name << " differs between two generations";
  }
  EXPECT_GT(files, 450);
  // The icons too, the scalable one included (cairo numbers its drawings across the whole run).
  fs::path icons = fs::path(gwtest::packDir()).parent_path() / "icons";
  int icon_files = 0;
  for (const auto& e : fs::recursive_directory_iterator(icons)) {
    if (!e.is_regular_file()) continue;
    ++icon_files;
    fs::path name = e.path().lexically_relative(icons);
    EXPECT_EQ(gwtest::readAll(e.path().string()), gwtest::readAll((dir / "icons" / name).string()))
        << name << " differs between two generations";
  }
  EXPECT_EQ(icon_files, 14);

  auto stamp = fs::last_write_time(dir / "manifest.json");
  std::string second = generate(gen, dir);
  EXPECT_NE(second.find(" 0 written"), std::string::npos) << second;
  EXPECT_EQ(fs::last_write_time(dir / "manifest.json"), stamp);
  fs::remove_all(dir);
}

}  // namespace
