#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/log.h"
#include "support/particle_files.h"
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

// A file of `bytes` that takes no room on the disk.
void makeSparse(const std::string& path, off_t bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, bytes), 0);
  ::close(fd);
}

// The id of a game that has ended.
pid_t endedGame() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Outside files of every kind: only a regular file within the cap is read; the rest are refused at once (a
// pipe with no writer never blocks the open) with the reason, before anything is allocated.
TEST(ReadFileTest, OnlyARegularFileWithinTheCapIsReadAndEveryRefusalSaysWhy) {
  gwtest::PictureDir dir;
  std::ofstream(dir.file("small")) << "twelve bytes";
  makeSparse(dir.file("sparse"), off_t(100) << 30);  // 100 GB
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
  fs::create_directory(dir.file("folder"));
  std::ofstream(dir.file("locked")) << "secret";
  ::chmod(dir.file("locked").c_str(), 0);
  struct Case {
    std::string path;
    bool read;
    std::string why;
  };
  std::vector<Case> cases = {
      {dir.file("small"), true, ""},
      {dir.file("sparse"), false, "larger than 1 MiB"},
      {dir.file("pipe"), false, "a pipe, not a file"},
      {dir.file("folder"), false, "a folder, not a file"},
      {"/dev/zero", false, "a device, not a file"},
      {dir.file("missing"), false, std::strerror(ENOENT)},
  };
  if (::geteuid() != 0) cases.push_back({dir.file("locked"), false, std::strerror(EACCES)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> bytes;
    std::string why;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(gw::FileUtils::readFile(c.path, 1 << 20, bytes, why), c.read);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(bytes.size(), c.read ? 12u : 0u);
    EXPECT_EQ(gw::FileUtils::canRead(c.path), c.read || c.why.rfind("larger", 0) == 0);
  }
  EXPECT_EQ(gw::FileUtils::sizeText(32u << 20), "32 MiB");
  EXPECT_EQ(gw::FileUtils::sizeText(1536), "1536 bytes");
}

// Two saves of one name at once each get a temporary of their own; a name is claimed only while free.
TEST(ClaimTest, TemporariesAreUniqueAndANameTakenIsNeverReplaced) {
  gwtest::PictureDir dir;
  std::string why;
  std::set<std::string> names;
  std::vector<int> fds;
  for (int i = 0; i < 20; ++i) {
    std::string path;
    int fd = gw::FileUtils::createTemporary(dir.path(), "p.png", path, why);
    ASSERT_GE(fd, 0) << why;
    fds.push_back(fd);
    EXPECT_TRUE(names.insert(path).second);
    EXPECT_EQ(path.rfind(dir.file("p.png." + std::to_string(::getpid()) + "-"), 0), 0u) << path;
  }
  for (int fd : fds) ::close(fd);
  std::string a = *names.begin(), b = *std::next(names.begin());
  std::ofstream(a) << "first";
  std::ofstream(b) << "second";
  EXPECT_EQ(gw::FileUtils::claimName(a, dir.file("0001.png"), why), gw::FileUtils::Claim::kClaimed);
  EXPECT_EQ(gw::FileUtils::claimName(b, dir.file("0001.png"), why), gw::FileUtils::Claim::kTaken);
  EXPECT_EQ(gwtest::readWhole(dir.file("0001.png")), "first");
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(gwtest::readWhole(b), "second");  // left for the caller to try the next name with
  EXPECT_EQ(gw::FileUtils::claimName(b, dir.file("no/folder/0002.png"), why), gw::FileUtils::Claim::kFailed);
  EXPECT_EQ(why, std::strerror(ENOENT));
}

// Another game's temporary is not removed while it may still be written: only when its game is gone, or
// when it is old.
TEST_F(StaleTemporaryTest, ATemporaryGoesOnlyWhenItsGameIsGoneOrItIsOld) {
  const std::string live = std::to_string(::getpid()), gone = std::to_string(endedGame());
  struct Case {
    std::string name;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"Image_Save.png." + live + "-a1B2c3.tmp", false, false},  // a running game's save
      {"Image_Save.png." + gone + "-a1B2c3.tmp", false, true},   // its game is gone
      {"Image_Save.png." + live + "-d4E5f6.tmp", true, true},    // two hours old
      {"drawing.png." + gone + "-x7Y8z9.tmp", false, true},      // a kept drawing cut short
      {"notes.txt." + gone + "-x7Y8z9.tmp", false, false},       // not a picture's
      {"Image_Save.png." + gone + "-short.tmp", false, false},   // not a name a save makes
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.file(c.name)) << "part of a picture";
    if (c.old) {
      auto when = fs::file_time_type::clock::now() - std::chrono::hours(2);
      fs::last_write_time(dir_.file(c.name), when);
    }
  }
  // One still open and locked by its writer stays even when its game looks gone.
  const std::string writing = dir_.file("drawing.png." + gone + "-q1W2e3.tmp");
  int fd = ::open(writing.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  gw::FileUtils::removeStaleTemporaries();
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_.file(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(writing));
  ::close(fd);
  EXPECT_EQ(gw::FileUtils::removeStaleTemporaries(), 1);  // once its writer let go
  EXPECT_FALSE(fs::exists(writing));
}

}  // namespace
