// Which files the gallery shows as kept drawings, how thumbnails are boxed down, and the
// maker's worker: what it makes, what it skips and that it drops what is no
// longer wanted.
#include "scenes/gallery/thumbnail_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "scenes/gallery/drawing_list.h"
#include "scenes/studio/drawing_numbers.h"
#include "support/render_fixture.h"
#include "support/run_grinwell.h"

namespace thumbnail_maker_test {
namespace {

namespace fs = std::filesystem;
using gallery::ThumbnailMaker;

// The 3:4 shape that the good test pictures share: 48x64 and 96x128 are this window scaled down.
constexpr gw::Size kWindow{768, 1024};

TEST(DrawingList, ShowsEveryDrawingTheStudioCountsNewestFirst) {
  // Ten digits and more show too, up to the studio's last number; a name the studio does not give is left
  // out without a line.
  gwtest::TempDir dir("drawing_list");
  // The first five names count. The others fail on one point each, among them a nineteenth digit,
  // the number zero, too few digits, padding beyond four digits, and a capital extension.
  const char* names[] = {"0001.png",
                         "0042.png",
                         "10000.png",
                         "1234567890.png",
                         "999999999999999999.png",
                         "1000000000000000000.png",
                         "0000.png",
                         "12.png",
                         "00008.png",
                         "0001.png.tmp",
                         "notes.png",
                         "0001.PNG"};
  // Every file is a sound picture of an accepted size, so only its name can keep it out.
  for (const char* name : names)
    ASSERT_TRUE(gwtest::writeTestPng((dir / name).string(), gwtest::solidPixels(48, 64, 9, 9, 9, 255)))
        << name;
  gw::LogCapture log;
  std::vector<studio::DrawingNumber> shown;
  for (const gallery::KeptDrawing& d : gallery::listDrawings(dir.path().string(), kWindow))
    shown.push_back(d.number);
  EXPECT_EQ(shown,
            (std::vector<studio::DrawingNumber>{999'999'999'999'999'999, 1'234'567'890, 10'000, 42, 1}));
  // The studio lists the same folder in rising order, so its list is compared backwards. Both must
  // agree on what a drawing is, or a picture could be counted in one place and not shown in the
  // other.
  std::optional<std::vector<studio::DrawingNumber>> counted = studio::listDrawings(dir.path().string());
  ASSERT_TRUE(counted);
  EXPECT_EQ(std::vector<studio::DrawingNumber>(counted->rbegin(), counted->rend()), shown);
  EXPECT_TRUE(log.lines().empty());
}

TEST(DrawingList, ADrawingIsTheWindowsSizeOrTheGamesShape) {
  struct Case {
    int w, h;
    bool drawing;
  };
  // 810x1080 is exactly 3:4 and 811 is one pixel off, which still passes. 36x48 and 6144x8192 have
  // the right shape but are too small and too large, and -3x-4 shows that the ratio alone is not
  // enough.
  const Case cases[] = {
      {768, 1024, true}, {600, 800, true},   {810, 1080, true},  {811, 1080, true},  // a window's rounding
      {48, 64, true},    {1000, 900, false}, {100, 100, false},  {1024, 768, false},  {36, 48, false},
      {0, 0, false},     {-3, -4, false},    {3072, 4096, true}, {6144, 8192, false}, {9000, 12000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gallery::isDrawingSize(c.w, c.h, kWindow), c.drawing) << c.w << "x" << c.h;
  // A window of another shape keeps drawings of its own size.
  EXPECT_TRUE(gallery::isDrawingSize(1000, 900, {1000, 900}));
}

// A folder that does not exist yet is an ordinary state, so the list is empty and no error is
// logged.
TEST(DrawingList, AMissingFolderHasNoDrawings) {
  gw::LogCapture log;
  EXPECT_TRUE(gallery::listDrawings("/nonexistent/grinwell/drawings", kWindow).empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST(ThumbnailMaker, BoxResizeAveragesWhatLiesUnderEachPixel) {
  gw::Image source;
  source.width = 4;
  source.height = 2;
  source.premultiplied = true;
  // Left half black, right half white, opaque.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      source.rgba.insert(source.rgba.end(),
                         {uint8_t(x < 2 ? 0 : 255), uint8_t(x < 2 ? 0 : 255), uint8_t(x < 2 ? 0 : 255), 255});
  // Each target pixel covers a 2x2 block of the source, one block all black and the other all
  // white. Index 4 is the second pixel's red, index 3 the first one's alpha.
  gw::Image two = gallery::boxResize(source, 2, 1);
  ASSERT_EQ(two.rgba.size(), 8u);
  EXPECT_EQ(two.rgba[0], 0);
  EXPECT_EQ(two.rgba[4], 255);
  EXPECT_EQ(two.rgba[3], 255);
  gw::Image one = gallery::boxResize(source, 1, 1);
  ASSERT_EQ(one.rgba.size(), 4u);
  // Four pixels of 0 and four of 255 average 127.5, so cutting off the fraction would give 127.
  EXPECT_EQ(one.rgba[0], 128);  // the mean, rounded
  EXPECT_TRUE(one.premultiplied);
  // A target without width or a source without pixels gives an empty image, which callers can test
  // for.
  EXPECT_TRUE(gallery::boxResize(source, 0, 3).empty());
  EXPECT_TRUE(gallery::boxResize(gw::Image{}, 2, 2).empty());
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder.
class ThumbnailMakerWorkers : public ::testing::Test {
 protected:
  fs::path file(const std::string& name) const { return dir_ / name; }
  void writeDrawing(const std::string& name, int w, int h, uint8_t r) {
    // Only red varies, so the first byte of a thumbnail tells which drawing it was made from.
    ASSERT_TRUE(gwtest::writeTestPng(file(name).string(), gwtest::solidPixels(w, h, r, 0, 0, 255)));
  }
  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  gwtest::TempDir dir_{"thumbnail_maker"};
};

// Calls the making step directly, without workers or a queue. The outcome comes back in the
// result, with either pixels or a problem, and nothing is logged from here.
TEST_F(ThumbnailMakerWorkers, MakesTheThumbnailOrSaysWhyNot) {
  writeDrawing("0001.png", 96, 128, 200);
  writeDrawing("0002.png", 100, 100, 10);
  std::string whole = gwtest::readText(file("0001.png"));
  // The last 20 bytes include the PNG's 12-byte closing chunk. The header stays whole, so the size
  // still reads as correct and the damage shows only on decoding.
  writeBytes("0003.png", whole.substr(0, whole.size() - 20));
  writeBytes("0004.png", "PNG, or so it says");
  struct Case {
    const char* name;
    const char* problem;  // "" when made
  };
  const Case cases[] = {{"0001.png", ""},
                        {"0002.png", "100x100 is no drawing's size"},
                        {"0003.png", "not a whole PNG picture"},
                        {"0004.png", "not a whole PNG picture"},
                        {"0009.png", "cannot be read"}};
  gw::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number is 7 for every file, which shows that it is handed through and not read from the
    // name.
    ThumbnailMaker::Thumbnail t = ThumbnailMaker::make(7, file(c.name).string(), 12, 16, kWindow);
    EXPECT_EQ(t.number, 7);
    EXPECT_EQ(t.problem, c.problem);
    EXPECT_EQ(t.pixels.empty(), *c.problem != '\0');
    if (t.pixels.empty()) continue;
    EXPECT_EQ(t.pixels.width, 12);
    EXPECT_EQ(t.pixels.height, 16);
    EXPECT_TRUE(t.pixels.premultiplied);
    // Averaging a picture of one colour must leave that colour as it was.
    EXPECT_EQ(t.pixels.rgba[0], 200);
    EXPECT_EQ(t.pixels.rgba[3], 255);
  }
  EXPECT_TRUE(log.lines().empty()) << "the frame thread writes the one line";
}

// Two workers may finish in any order, so the test waits for them to be idle before it collects,
// and then checks the set made, its order and that each picture belongs to its number.
TEST_F(ThumbnailMakerWorkers, TheWorkersMakeWhatIsWantedAndDropWhatIsNot) {
  for (int n = 1; n <= 6; ++n) writeDrawing("000" + std::to_string(n) + ".png", 96, 128, uint8_t(n * 30));
  ThumbnailMaker maker(12, 16, kWindow, 2);
  for (int n = 1; n <= 6; ++n) maker.want(n, file("000" + std::to_string(n) + ".png").string());
  maker.want(1, file("0001.png").string());  // asked twice, made once
  // Numbers 3 and 4 are no longer wanted. If still queued they are dropped, but one already being
  // worked on may still be finished.
  maker.keepOnly({1, 2, 5, 6});
  maker.waitFor({5, 6});
  // Waiting for 5 and 6 says nothing about 1 and 2, so the queue has to run empty before the
  // results are taken.
  maker.waitUntilIdle();
  EXPECT_FALSE(maker.busy());
  std::vector<ThumbnailMaker::Thumbnail> made = maker.takeMade();
  std::vector<int> numbers;
  for (const auto& t : made) numbers.push_back(t.number);
  // 3 and 4 were dropped unless a worker had already taken them.
  std::erase_if(numbers, [](int n) { return n == 3 || n == 4; });
  // The exact list also proves that asking for 1 twice made it once.
  EXPECT_EQ(numbers, (std::vector<int>{6, 5, 2, 1}));  // newest first
  for (const auto& t : made) EXPECT_EQ(t.pixels.rgba[0], t.number * 30);
  // Taking the results hands them over, so a second call finds nothing.
  EXPECT_TRUE(maker.takeMade().empty());
  // Taken: it can be asked for again.
  maker.want(6, file("0006.png").string());
  maker.waitFor({6});
  made = maker.takeMade();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].number, 6);
}

TEST_F(ThumbnailMakerWorkers, ClosingWithWorkStillQueuedDropsIt) {
  // Larger pictures and a single worker make it likely that some are still waiting when the maker
  // is destroyed.
  for (int n = 1; n <= 9; ++n) writeDrawing("000" + std::to_string(n) + ".png", 384, 512, 90);
  auto maker = std::make_unique<ThumbnailMaker>(96, 128, kWindow, 1);
  for (int n = 1; n <= 9; ++n) maker->want(n, file("000" + std::to_string(n) + ".png").string());
  // The destructor has to end the worker without working through the queue. The test passes by
  // getting past this line.
  maker.reset();  // no hang, no leak, nothing made after
  SUCCEED();
}

}  // namespace
}  // namespace thumbnail_maker_test
