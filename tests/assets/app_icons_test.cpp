// The application's icons beside the pack: every theme size and the web's files at their sizes, the theme
// icons a rounded tile with see-through corners, the maskable one full-bleed with the art inside the
// central 80 % circle that launchers may cut to, and the scalable one an SVG of the same square.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "support/asset_pack.h"
#include "support/run_grinwell.h"

namespace {

namespace fs = std::filesystem;

fs::path iconDir() {
  return fs::path(gwtest::packDir()).parent_path() / "icons";
}

// The outline of the art: the game's dark outline colour, nothing of the sky behind it is that dark.
bool isOutline(const unsigned char* p) {
  return p[3] > 128 && p[0] < 110 && p[1] < 90 && p[2] < 90;
}

TEST(AppIcons, EverySizeIsThereAsASquareOfItsSize) {
  GW_REQUIRE_PACK();
  struct Icon {
    std::string file;
    int size;
  };
  std::vector<Icon> icons = {{"web/icon-192.png", 192},
                             {"web/icon-512.png", 512},
                             {"web/icon-maskable-512.png", 512},
                             {"web/favicon-32.png", 32}};
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
    icons.push_back(
        {"hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/grinwell.png", size});
  for (const Icon& icon : icons) {
    SCOPED_TRACE(icon.file);
    gwtest::PngImage png;
    ASSERT_TRUE(gwtest::readPng(iconDir() / icon.file, png));
    EXPECT_EQ(png.width, icon.size);
    EXPECT_EQ(png.height, icon.size);
    const unsigned char* middle = png.at(icon.size / 2, icon.size / 2);
    EXPECT_EQ(middle[3], 255);  // the tooth covers the middle
  }
  std::string svg = gwtest::readAll((iconDir() / "hicolor/scalable/apps/grinwell.svg").string());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "the scalable icon is drawn, not a picture inside";
}

TEST(AppIcons, ThemeIconsAreRoundedTilesAndTheMaskableOneKeepsItsArtInTheSafeZone) {
  GW_REQUIRE_PACK();
  gwtest::PngImage tile, maskable;
  ASSERT_TRUE(gwtest::readPng(iconDir() / "hicolor/512x512/apps/grinwell.png", tile));
  ASSERT_TRUE(gwtest::readPng(iconDir() / "web/icon-maskable-512.png", maskable));
  for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}}) {
    EXPECT_EQ(tile.at(x, y)[3], 0) << x << "," << y;
    EXPECT_EQ(maskable.at(x, y)[3], 255) << x << "," << y;
  }
  int outline = 0, outside = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      if (!isOutline(maskable.at(x, y))) continue;
      ++outline;
      if (std::hypot(x + 0.5 - 256, y + 0.5 - 256) > 0.4 * 512) ++outside;
    }
  EXPECT_GT(outline, 2000);  // the tooth is there, outlined
  EXPECT_EQ(outside, 0);
}

}  // namespace
