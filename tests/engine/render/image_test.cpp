/*
 * Checks picture handling from sizes read out of hand-made header bytes up to whole PNG files on
 * disk. Alpha conversion is tried in memory, and file tests write into the fixture's directory and
 * read the result back. The pacing tests run the same coding with and without a pacer and compare
 * bytes, pixels and log lines. Where log lines are counted, the capture is alive before the call
 * that logs them.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/work_pacer.h"
#include "support/render_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ImageProbe, ReadsTheSizeFromEachKnownHeader) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool known;
    int w, h;
  };
  // Sizes differ in byte order and place. PNG is big-endian, so 0, 0, 1, 2 is 1 * 256 + 2 = 258.
  // The BMP height 0xfffffff7 is -9, a picture stored top-down, and must come back as 9. JPEG
  // skips the 4-byte segment after 0xffe0 to reach the frame at 0xffc0, which holds height 5
  // before width 6. TIFF gives its width as a 16-bit entry and its height as a 32-bit one.
  const Case cases[] = {
      {"png",
       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 2, 0, 0, 0, 3},
       true,
       258,
       3},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 10, 0, 20, 0}, true, 10, 20},
      {"bmp",
       {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 7, 0, 0, 0, 0xf7, 0xff, 0xff, 0xff},
       true,
       7,
       9},
      {"jpeg", {0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0, 5, 0, 6}, true, 6, 5},
      {"tiff",
       {'I', 'I', '*', 0, 8, 0, 0, 0, 2, 0, 0, 1, 3, 0,  1, 0, 0,
        0,   12,  0,   0, 0, 1, 1, 4, 0, 1, 0, 0, 0, 34, 0, 0, 0},
       true,
       12,
       34},
      {"png cut in the header",
       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'},
       false,
       0,
       0},
      {"jpeg without a frame", {0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0}, false, 0, 0},
      {"text", {'h', 'i', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    EXPECT_EQ(gw::probeImageSize(c.bytes.data(), c.bytes.size(), &w, &h), c.known);
    // After a failed probe the test asks nothing of the two outputs.
    if (!c.known) continue;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(ImageAlpha, PremultiplyAndBackKeepsColoursWithinRounding) {
  gw::Image image;
  image.width = 4;
  image.height = 1;
  image.rgba = {200, 100, 50, 255, 200, 100, 50, 128, 255, 255, 255, 1, 9, 9, 9, 0};
  gw::premultiplyAlpha(image);
  EXPECT_TRUE(image.premultiplied);
  // At alpha 128 each colour becomes c * 128 / 255: 200 gives 100, 100 gives 50 and 50 gives 25.
  // The opaque pixel stays as it was.
  EXPECT_EQ((Bytes{image.rgba.begin(), image.rgba.begin() + 8}),
            (Bytes{200, 100, 50, 255, 100, 50, 25, 128}));
  EXPECT_EQ(image.rgba[12], 0);
  gw::unpremultiplyAlpha(image);
  EXPECT_FALSE(image.premultiplied);
  // Going back gives 100 * 255 / 128 = 199.2 rather than 200, so the lost fraction needs the
  // tolerance.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(image.rgba[4 + c], (Bytes{200, 100, 50})[size_t(c)], 2);
  EXPECT_EQ(image.rgba[8], 255);  // alpha 1 keeps full white
}

class ImageFileTest : public ::testing::Test {
 protected:
  gwtest::PictureDir dir_;
};

TEST_F(ImageFileTest, WrittenPngsReadBackExactlyWithNoTemporaryLeft) {
  gw::Image image;
  image.width = 3;
  image.height = 2;
  // The third pixel is blue under alpha 0. Premultiplying on the way would wipe that colour, so
  // the exact comparisons below also show that straight colours are kept.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 50, 60, 70, 80, 255, 255, 255, 255};
  // The fast packing (screenshots) changes the file, never the pixels.
  for (gw::PngPacking packing : {gw::PngPacking::kSmall, gw::PngPacking::kFast}) {
    SCOPED_TRACE(packing == gw::PngPacking::kFast ? "fast" : "small");
    ASSERT_TRUE(gw::writePng(dir_.file("a.png"), image, packing));
    gwtest::Pixels back = gwtest::readTestPng(dir_.file("a.png"));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("a.png.tmp")));
    gw::Image loaded = gw::loadImageFile(dir_.file("a.png"), false);
    EXPECT_EQ(loaded.rgba, image.rgba);
  }
}

TEST_F(ImageFileTest, WritingIntoAMissingDirectoryFailsWithAnErrorLine) {
  gw::Image image;
  image.width = image.height = 1;
  image.rgba = {1, 2, 3, 4};
  gw::LogCapture log;
  EXPECT_FALSE(gw::writePng(dir_.file("no/such/dir.png"), image));
  EXPECT_FALSE(gw::writePng(dir_.file("empty.png"), gw::Image{}));
  EXPECT_EQ(log.count("ERROR: cannot write"), 2);
  // Neither failure may leave a temporary behind or create the missing parent folders.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

TEST(ImagePacing, PacedCodingGivesTheSameFileAndPixelsAsUnpaced) {
  // Noise, so the file is large enough to be read and written in many pieces.
  gw::Image image;
  image.width = 300;
  image.height = 200;
  uint32_t seed = 7;
  for (int i = 0; i < image.width * image.height * 4; ++i) {
    // Unsigned arithmetic wraps at 2^32, and the fixed seed gives the same noise on each run. The
    // top byte is taken because the low bits of such a generator repeat after short periods.
    seed = seed * 1664525u + 1013904223u;
    image.rgba.push_back(uint8_t(seed >> 24));
  }
  for (gw::PngPacking packing : {gw::PngPacking::kSmall, gw::PngPacking::kFast}) {
    SCOPED_TRACE(packing == gw::PngPacking::kFast ? "fast" : "small");
    gw::WorkPacer pacer(std::chrono::microseconds(0), std::chrono::microseconds(10));  // rests at every step
    std::string why, paced_why;
    const std::vector<uint8_t> file = gw::encodePng(image, packing, why);
    const std::vector<uint8_t> paced = gw::encodePng(image, packing, paced_why, &pacer);
    // Two failed encodings would both be empty and compare equal, so the test stops here first.
    ASSERT_FALSE(file.empty()) << why;
    EXPECT_EQ(paced, file) << paced_why;
    const gw::Image back = gw::decodeImage(file.data(), file.size(), "a.png", gw::ImageFormats::kPng, &pacer);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.rgba, image.rgba);
  }
}

TEST(ImagePacing, ABrokenFileSaysTheSamePacedOrNot) {
  gw::Image image;
  image.width = image.height = 64;
  image.rgba.assign(64 * 64 * 4, 90);
  std::string why;
  const std::vector<uint8_t> file = gw::encodePng(image, gw::PngPacking::kSmall, why);
  ASSERT_FALSE(file.empty()) << why;
  const std::vector<uint8_t> cut(file.begin(), file.end() - 30);  // the picture data cut short
  // The PNG signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep a complete header and
  // only 7 bytes of what follows.
  const std::vector<uint8_t> header(file.begin(), file.begin() + 40);
  for (const std::vector<uint8_t>& bytes : {cut, header}) {
    gw::WorkPacer pacer(std::chrono::microseconds(0), std::chrono::microseconds(10));
    gw::Image plain, paced;
    std::vector<std::string> plain_lines, paced_lines;
    {
      gw::LogCapture log;
      plain = gw::decodeImage(bytes.data(), bytes.size(), "cut.png");
      plain_lines = log.lines();
    }
    {
      gw::LogCapture log;
      paced = gw::decodeImage(bytes.data(), bytes.size(), "cut.png", gw::ImageFormats::kPng, &pacer);
      paced_lines = log.lines();
    }
    EXPECT_TRUE(plain.empty());
    EXPECT_EQ(paced.rgba, plain.rgba);
    // Fixing the count at one line keeps the next comparison from passing on two empty logs.
    ASSERT_EQ(plain_lines.size(), 1u);
    EXPECT_EQ(paced_lines, plain_lines);
  }
}

}  // namespace
