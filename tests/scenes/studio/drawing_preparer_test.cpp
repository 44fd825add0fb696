// The studio's picture written ahead: a temporary given only for the draw
// state it was made of, once, holding the bytes keeping would write, and no
// temporary left behind that nobody took.
#include "scenes/studio/drawing_preparer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenes/studio/studio_layout.h"
#include "support/run_grinwell.h"

namespace {

namespace fs = std::filesystem;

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
  return gw::encodePng(image, studio::kDrawingPacking, why);
}

std::vector<uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t filesIn(const fs::path& dir) {
  return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(DrawingPreparer, GivesTheFileOfTheStateItWasGivenOnceAndLeavesNoOtherBehind) {
  if (!studio::DrawingPreparer::prepares()) GTEST_SKIP() << "this build writes when a drawing is kept";
  gwtest::TempDir dir("drawing-preparer");
  const std::string folder = dir.path().string();
  {
    studio::DrawingPreparer preparer;
    EXPECT_FALSE(preparer.holds(1));
    EXPECT_TRUE(preparer.take(1).empty());

    preparer.prepare(1, picture(0), folder, "drawing.png");
    EXPECT_TRUE(preparer.holds(1));
    EXPECT_FALSE(preparer.holds(2));
    EXPECT_TRUE(preparer.take(2).empty());  // the picture changed since: given up
    EXPECT_FALSE(preparer.holds(1));
    EXPECT_TRUE(preparer.take(1).empty());

    preparer.prepare(1, picture(0), folder, "drawing.png");
    const std::string temp = preparer.take(1);
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(fs::path(temp).parent_path(), dir.path());
    EXPECT_EQ(bytesOf(temp), encoded(picture(0)));
    EXPECT_TRUE(preparer.take(1).empty());  // given once
    fs::remove(temp);
    EXPECT_EQ(filesIn(dir.path()), 0u);  // the one given up went

    // A later picture replaces the one before, whose temporary goes.
    preparer.prepare(1, picture(0), folder, "drawing.png");
    preparer.prepare(2, picture(9), folder, "drawing.png");
    EXPECT_FALSE(preparer.holds(1));
    const std::string later = preparer.take(2);
    EXPECT_EQ(bytesOf(later), encoded(picture(9)));
    EXPECT_EQ(filesIn(dir.path()), 1u);
    fs::remove(later);

    preparer.prepare(3, picture(5), folder, "drawing.png");
  }
  EXPECT_EQ(filesIn(dir.path()), 0u);  // one nobody took goes with the preparer

  // A folder that cannot be written gives nothing (the keeping says why).
  studio::DrawingPreparer preparer;
  preparer.prepare(1, picture(0), (dir / "missing").string(), "drawing.png");
  EXPECT_TRUE(preparer.take(1).empty());
}

}  // namespace
