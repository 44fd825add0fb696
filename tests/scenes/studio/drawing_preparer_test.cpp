// The studio's PNG made ahead: given only for the draw state it was made of,
// once, and the same bytes as encoding the picture when it is kept.
#include "scenes/studio/drawing_preparer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

gw::Image picture(uint8_t shade) {
  gw::Image image;
  image.width = 40;
  image.height = 30;
  image.rgba.resize(size_t(image.width) * image.height * 4);
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 7 + shade);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  image.premultiplied = true;
  return image;
}

std::vector<uint8_t> encoded(const gw::Image& image) {
  std::string why;
  return gw::encodePng(image, gw::PngPacking::kSmall, why);
}

TEST(DrawingPreparer, GivesTheBytesOfTheStateItWasGivenOnceAndNothingForAnother) {
  if (!studio::DrawingPreparer::prepares()) GTEST_SKIP() << "this build encodes when a drawing is kept";
  studio::DrawingPreparer preparer;
  EXPECT_FALSE(preparer.holds(1));
  EXPECT_TRUE(preparer.take(1).empty());

  preparer.prepare(1, picture(0));
  EXPECT_TRUE(preparer.holds(1));
  EXPECT_FALSE(preparer.holds(2));
  EXPECT_TRUE(preparer.take(2).empty());  // the picture changed since: given up
  EXPECT_FALSE(preparer.holds(1));
  EXPECT_TRUE(preparer.take(1).empty());

  preparer.prepare(1, picture(0));
  EXPECT_EQ(preparer.take(1), encoded(picture(0)));
  EXPECT_TRUE(preparer.take(1).empty());  // given once

  // A later picture replaces the one before.
  preparer.prepare(1, picture(0));
  preparer.prepare(2, picture(9));
  EXPECT_FALSE(preparer.holds(1));
  EXPECT_EQ(preparer.take(2), encoded(picture(9)));
}

}  // namespace
