/*
 * Checks the start-up cleanup of half-written pictures in the writable directory. The fixture
 * points the global writable path at a temporary directory for each test and resets it afterwards.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "support/render_fixture.h"

namespace {

namespace fs = std::filesystem;

class StaleTemporaryTest : public ::testing::Test {
 protected:
  void SetUp() override { gw::FileUtils::setWritablePath(dir_.path()); }
  void TearDown() override { gw::FileUtils::setWritablePath(""); }
  gwtest::PictureDir dir_;
};

// A run killed while saving leaves "Image_Save.png.tmp": the next start removes it and nothing else.
TEST_F(StaleTemporaryTest, OnlyLeftOverPictureTemporariesGo) {
  // The unnamed stream closes at the end of its statement, so the file is on disk before the
  // cleanup runs.
  std::ofstream(dir_.file("Image_Save.png.tmp")) << "half a picture";
  std::ofstream(dir_.file("Image_Save.png")) << "the last good picture";
  std::ofstream(dir_.file("notes.tmp")) << "not ours";
  fs::create_directory(dir_.file("folder.png.tmp"));
  // The name matches the pattern, but a link is not a regular file and must stay.
  fs::create_symlink(dir_.file("notes.tmp"), dir_.file("link.png.tmp"));
  gw::LogCapture log;
  EXPECT_EQ(gw::FileUtils::removeStaleTemporaries(), 1);
  EXPECT_EQ(log.count("removed " + dir_.file("Image_Save.png.tmp")), 1);
  EXPECT_FALSE(fs::exists(dir_.file("Image_Save.png.tmp")));
  // symlink_status looks at the link itself; a plain exists() would follow it to notes.tmp and
  // miss its removal.
  for (const char* kept : {"Image_Save.png", "notes.tmp", "folder.png.tmp", "link.png.tmp"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir_.file(kept)))) << kept;
}

TEST_F(StaleTemporaryTest, AMissingWritableDirectoryIsNotCreated) {
  gw::FileUtils::setWritablePath(dir_.file("not/yet"));
  gw::LogCapture log;
  EXPECT_EQ(gw::FileUtils::removeStaleTemporaries(), 0);
  // Looking for the first part, "not", also catches a path created only halfway.
  EXPECT_FALSE(fs::exists(dir_.file("not")));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
