/*
 * Checks a writer that takes pictures now and finishes their files later. A write call refuses at
 * once what it can already tell will fail; later failures show through succeeded() and the log
 * after a wait. Order, holding back for a number of frames and finishing on destruction are tried
 * through files read back afterwards. The last test covers the log diversion that keeps one
 * thread's lines until they are written out.
 */
#include "engine/render/picture_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/base/log.h"
#include "support/render_fixture.h"

namespace {

gw::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  gw::Image image;
  image.width = w;
  image.height = h;
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

TEST(PictureWriterTest, WritesInOrderAndWaitingGivesTheLastPictureWhole) {
  gwtest::PictureDir dir;
  gw::PictureWriter writer;
  const std::string path = dir.file("p.png");
  // The first picture is much the larger, so if the two writes overlapped or swapped, the 640-wide
  // one could land last and the width check below would fail.
  writer.write(path, solid(640, 480, 255, 0, 0));
  writer.write(path, solid(64, 48, 0, 0, 255));
  writer.wait(path);
  EXPECT_FALSE(writer.busy());
  EXPECT_TRUE(writer.succeeded(path));
  gwtest::Pixels back = gwtest::readTestPng(path);
  // Stops here on a wrong size, since reading pixel (63, 47) below needs the full 64x48 picture.
  ASSERT_EQ(back.width, 64);
  EXPECT_EQ(back.at(63, 47)[2], 255);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(PictureWriterTest, WhatCanFailNowIsRefusedNowWithItsErrorLine) {
  gwtest::PictureDir dir;
  std::filesystem::create_directories(dir.file("folder.png"));
  gw::PictureWriter writer;
  struct Case {
    const char* name;
    std::string path;
    gw::Image picture;
  };
  const Case cases[] = {
      {"a folder in the way", dir.file("folder.png"), solid(4, 4, 1, 2, 3)},
      {"no such folder", dir.file("no/such/folder/p.png"), solid(4, 4, 1, 2, 3)},
      {"no picture", dir.file("empty.png"), gw::Image{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case makes the count of 1 belong to that case alone.
    gw::LogCapture log;
    EXPECT_FALSE(writer.write(c.path, c.picture));
    EXPECT_EQ(log.count("ERROR: cannot write"), 1);
    EXPECT_FALSE(writer.busy());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.png")));
}

// While alive, no file this process writes grows past `bytes`: a write beyond fails (EFBIG) as one on a full
// disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so that an
    // oversized write returns EFBIG instead.
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
    // again, and the destructor has to restore the old values.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in reverse: the limit goes back up before the old signal handling
  // returns, so no write meets the low limit with the signal live.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

TEST(PictureWriterTest, AWriteThatFailsLaterIsLoggedOnTheWaitingThreadAndNotAsSuccess) {
  gwtest::PictureDir dir;
  gw::PictureWriter writer;
  // Passes the checks made at once, then the disk has no room for the picture.
  const std::string path = dir.file("p.png");
  gw::LogCapture log;
  {
    // PNG signature, header and chunk framing alone take 8 + 25 + 12 + 12 = 57 bytes, so the
    // compressed picture cannot fit in what is left.
    FileSizeLimit full(64);
    ASSERT_TRUE(writer.write(path, solid(64, 64, 1, 2, 3)));
    // Waits inside the scope, so that the write is tried while the limit still stands.
    writer.wait();
  }
  EXPECT_FALSE(writer.succeeded(path));
  EXPECT_EQ(log.count("ERROR: cannot write"), 1);
  EXPECT_EQ(log.count(path), 1);
  EXPECT_EQ(log.count(std::strerror(EFBIG)), 1);  // the reason, not a bare "Write Error"
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // its temporary went too
}

TEST(PictureWriterTest, GoingAwayFinishesWhatWasQueued) {
  gwtest::PictureDir dir;
  const std::string names[] = {dir.file("q0.png"), dir.file("q1.png"), dir.file("q2.png")};
  {
    gw::PictureWriter writer;
    for (const std::string& name : names) writer.write(name, solid(200, 100, 9, 9, 9));
  }
  for (const std::string& name : names) EXPECT_EQ(gwtest::readTestPng(name).width, 200);
}

// Held writes wait for the frames; waiting for one, or the writer going away, writes it at once.
TEST(PictureWriterTest, HeldWritesStartAfterTheFramesOrWhenWaitedFor) {
  gwtest::PictureDir dir;
  const std::string held = dir.file("held.png"), waited = dir.file("waited.png"), left = dir.file("left.png");
  {
    gw::PictureWriter writer;
    writer.holdFor(3);
    writer.write(held, solid(20, 10, 1, 2, 3));
    writer.frameDrawn();
    writer.frameDrawn();
    // Two of three frames are drawn. The pause gives a writer that started too early time to show
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(writer.busyWith(held));
    EXPECT_FALSE(std::filesystem::exists(held));
    writer.frameDrawn();
    while (writer.busyWith(held)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(writer.succeeded(held));

    // No frame is drawn after this, so only the wait can release the write.
    writer.holdFor(100);
    writer.write(waited, solid(20, 10, 1, 2, 3));
    writer.wait(waited);
    EXPECT_TRUE(writer.succeeded(waited));

    writer.holdFor(100);
    // Still held when the writer is destroyed at the end of this block; the file is read after
    // that.
    writer.write(left, solid(20, 10, 1, 2, 3));
  }
  EXPECT_EQ(gwtest::readTestPng(left).width, 20);
}

TEST(LogDivertTest, KeepsThisThreadsLinesUntilTheyAreWritten) {
  gw::LogCapture log;
  std::vector<std::string> kept;
  {
    gw::LogDivert divert;
    gw::logError("held back %d", 1);
    std::thread other([] { gw::log("from another thread"); });
    // Joined before the lines are taken, so the other thread's line has surely been logged by
    // then.
    other.join();
    kept = divert.take();
  }
  EXPECT_EQ(kept, std::vector<std::string>{"ERROR: held back 1"});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"from another thread"});
  gw::writeLines(kept);
  EXPECT_EQ(log.count("ERROR: held back 1"), 1);
}

}  // namespace
