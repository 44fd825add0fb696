/*
 * Checks how a picture is cut into rectangles that cover everything visible, so that drawing can
 * skip the clear rest. Tests paint shapes into a clear picture, ask for its bands and pass both to
 * a shared check of coverage and overlap. Small shapes are also compared with exact bands, and the
 * larger ones with a limit on total area, since one band over the whole picture would pass the
 * coverage check but save nothing.
 */
#include "engine/render/opaque_bands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/image.h"

namespace {

using gw::OpaqueBand;

gw::Image clearImage(int w, int h) {
  gw::Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  image.premultiplied = true;
  return image;
}

// There is no bounds check, so callers must clip x and y to the picture first.
void setPixel(gw::Image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

// Outside the picture counts as clear, which lets the neighbour check run over edge pixels without
// special cases. Inside, colour and alpha must both be zero.
bool clearAt(const gw::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return true;
  const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  return (p[0] | p[1] | p[2] | p[3]) == 0;
}

// Bands are half-open: x1 and y1 are the first column and row no longer covered.
bool inBands(const std::vector<OpaqueBand>& bands, int x, int y) {
  for (const OpaqueBand& b : bands)
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
  return false;
}

/// What drawing only the bands relies on: a pixel outside every band, and its eight neighbours (what a
/// filter at its centre may touch), are all clear; and bands never overlap (that would blend twice).
void expectBandsSafe(const gw::Image& image, const std::vector<OpaqueBand>& bands) {
  // A fatal assertion leaves this function at the first uncovered pixel, so the overlap check
  // below is then not reached.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (inBands(bands, x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          ASSERT_TRUE(clearAt(image, x + dx, y + dy)) << "pixel " << x << "," << y << " left out";
    }
  // Two half-open rectangles are apart when one ends at or before the start of the other on either
  // axis; bands that merely touch pass.
  for (size_t i = 0; i < bands.size(); ++i)
    for (size_t j = i + 1; j < bands.size(); ++j)
      EXPECT_TRUE(bands[i].y1 <= bands[j].y0 || bands[j].y1 <= bands[i].y0 || bands[i].x1 <= bands[j].x0 ||
                  bands[j].x1 <= bands[i].x0)
          << "bands " << i << ", " << j;
}

// An overlap would be counted twice here, so the sum equals the covered area only for bands that
// pass the overlap check.
long bandArea(const std::vector<OpaqueBand>& bands) {
  long area = 0;
  for (const OpaqueBand& b : bands) area += long(b.x1 - b.x0) * (b.y1 - b.y0);
  return area;
}

TEST(OpaqueBandsTest, ShapesGiveTheBandsTheyNeed) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<std::array<int, 4>> boxes;  // filled x, y, w, h
    std::vector<OpaqueBand> bands;
  };
  // Bands are written y0, y1, x0, x1. For the single pixel at 5, 5 the columns 4 to 6 are needed,
  // which gives x0 = 4 and x1 = 7. In the last case the widened columns stop at the picture's
  // edges, 0 and 20.
  const Case cases[] = {
      {"all clear", 16, 16, {}, {}},
      {"all opaque", 16, 16, {{0, 0, 16, 16}}, {{0, 16, 0, 16}}},
      // Rows 4-7 hold the pixel; the band widens one pixel each side.
      {"one pixel", 16, 16, {{5, 5, 1, 1}}, {{4, 8, 4, 7}}},
      // Two posts far apart: each band keeps both sides of the gap between them.
      {"two posts", 200, 40, {{0, 0, 20, 40}, {180, 0, 20, 40}}, {{0, 40, 0, 21}, {0, 40, 179, 200}}},
      {"touching the edges", 20, 12, {{0, 2, 3, 3}, {17, 2, 3, 3}}, {{0, 8, 0, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Image image = clearImage(c.w, c.h);
    for (const auto& box : c.boxes)
      for (int y = box[1]; y < box[1] + box[3]; ++y)
        for (int x = box[0]; x < box[0] + box[2]; ++x) setPixel(image, x, y, 255, 255, 255, 255);
    std::vector<OpaqueBand> bands = gw::findOpaqueBands(image);
    EXPECT_EQ(bands, c.bands);
    expectBandsSafe(image, bands);
  }
}

TEST(OpaqueBandsTest, ColourLeftInAClearPixelStillCounts) {
  // Premultiplied glow pixels (colour, alpha 0) add light under an additive blend.
  gw::Image image = clearImage(32, 32);
  // A search that looked at alpha alone would find no band in this picture.
  setPixel(image, 20, 20, 40, 0, 0, 0);
  std::vector<OpaqueBand> bands = gw::findOpaqueBands(image);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_TRUE(inBands(bands, 20, 20));
  expectBandsSafe(image, bands);
}

TEST(OpaqueBandsTest, AnHourglassIsCutIntoNarrowerBands) {
  // Wide at the top and bottom, a thin stem between: one box would draw nearly all of it.
  gw::Image image = clearImage(256, 256);
  for (int y = 0; y < 256; ++y) {
    // The ends are 240 pixels wide and the stem 8, so 31744 pixels are filled. The limit below is
    // 39321, while one box around the shape with its margin would cover 242 * 256 = 61952.
    int half = y < 64 || y >= 192 ? 120 : 4;
    for (int x = 128 - half; x < 128 + half; ++x) setPixel(image, x, y, 10, 20, 30, 200);
  }
  std::vector<OpaqueBand> bands = gw::findOpaqueBands(image);
  EXPECT_GE(bands.size(), 3u);
  EXPECT_LT(bandArea(bands), 256L * 256 * 6 / 10);
  expectBandsSafe(image, bands);
}

TEST(OpaqueBandsTest, ARingKeepsItsHoleOut) {
  gw::Image image = clearImage(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      int d2 = (x - 100) * (x - 100) + (y - 100) * (y - 100);
      // The ring touches all four edges, so a single box is the full 40000 pixels. Cutting by rows
      // alone still covers the whole disc, about 31400, which is over the limit of 28000. Rows
      // through the hole must therefore be split left and right.
      if (d2 <= 100 * 100 && d2 >= 80 * 80) setPixel(image, x, y, 50, 50, 50, 255);
    }
  std::vector<OpaqueBand> bands = gw::findOpaqueBands(image);
  EXPECT_LT(bandArea(bands), 200L * 200 * 7 / 10);
  expectBandsSafe(image, bands);
}

TEST(OpaqueBandsTest, RandomBlobsAreNeverCutInto) {
  // The fixed seed gives the same pictures on each run, so a failing round can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    int w = 1 + int(random() % 90), h = 1 + int(random() % 90);
    gw::Image image = clearImage(w, h);
    int blobs = int(random() % 4);
    for (int b = 0; b < blobs; ++b) {
      // The centre lies inside the picture but the disc may hang over an edge, so the loops clip
      // before painting. Its pixels have zero colour and alpha from 1 to 255, so here alpha alone
      // must make them count.
      int cx = int(random() % unsigned(w)), cy = int(random() % unsigned(h)), r = 1 + int(random() % 12);
      for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
          if (x >= 0 && y >= 0 && x < w && y < h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
            setPixel(image, x, y, 0, 0, 0, uint8_t(1 + random() % 255));
    }
    std::vector<OpaqueBand> bands = gw::findOpaqueBands(image);
    expectBandsSafe(image, bands);
    // As the bands do not overlap, a larger sum would mean that one reaches outside the picture.
    EXPECT_LE(bandArea(bands), long(w) * h);
  }
}

}  // namespace
