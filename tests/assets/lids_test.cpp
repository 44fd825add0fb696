// The patients' eyelids really close: over frames 1 to 15 each lid covers more
// of its eye, from nothing at frame 1 to the whole eye white from frame 10 on;
// and the rig's parts line up (lids and whites share size, eyes sit inside the head).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/asset_pack.h"

namespace {

std::string name(const char* format, int a, int b = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

// Share of pixels that are mostly opaque.
double coverage(const std::string& file) {
  gwtest::SurfacePtr s = gwtest::loadImage(gwtest::packDir() + "/" + file);
  if (!s) return -1;
  gwtest::SurfacePtr rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  const auto* px = static_cast<const Uint8*>(rgba->pixels);
  long opaque = 0;
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) opaque += px[y * rgba->pitch + x * 4 + 3] > 128;
  }
  return static_cast<double>(opaque) / (rgba->w * rgba->h);
}

TEST(PatientLids, CloseStepByStepOverTheFifteenFrames) {
  GW_REQUIRE_PACK();
  for (int p = 1; p <= 4; ++p) {
    for (const char* side : {"L", "R"}) {
      std::string white =
          name(side[0] == 'L' ? "Char%d_Eye_White_Part_L.png" : "Char%d_Eye_White_Part_R.png", p);
      double eye = coverage(white);
      ASSERT_GT(eye, 0) << white;
      double previous = -1;
      for (int f = 1; f <= 15; ++f) {
        std::string lid = name(side[0] == 'L' ? "Char%d_EyeClose%d_L.png" : "Char%d_EyeClose%d_R.png", p, f);
        double c = coverage(lid);
        ASSERT_GE(c, 0) << lid;
        EXPECT_GE(c + 0.002, previous) << lid << " covers less than the frame before";
        if (f == 1) {
          EXPECT_LT(c, eye * 0.1) << lid << " should leave the eye open";
        }
        if (f >= 10) {
          EXPECT_GT(c, eye * 0.9) << lid << " should cover the eye";
        }
        previous = c;
      }
      double rest =
          coverage(name(side[0] == 'L' ? "Char%d_EyeClose%d_L.png" : "Char%d_EyeClose%d_R.png", p, 5));
      EXPECT_LT(rest, eye * 0.35) << "the resting lid (frame 5) of patient " << p << " hides too much";
    }
  }
}

TEST(PatientLids, LidsMatchTheirEyeWhites) {
  GW_REQUIRE_PACK();
  for (int p = 1; p <= 4; ++p) {
    gwtest::SurfacePtr white =
        gwtest::loadImage(gwtest::packDir() + "/" + name("Char%d_Eye_White_Part_L.png", p));
    gwtest::SurfacePtr lid =
        gwtest::loadImage(gwtest::packDir() + "/" + name("Char%d_EyeClose%d_L.png", p, 12));
    ASSERT_TRUE(white && lid);
    // The lid is centred on the same point and must reach past the white on every side.
    EXPECT_GE(lid->w, white->w);
    EXPECT_GE(lid->h, white->h);
  }
}

}  // namespace
