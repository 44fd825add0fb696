// `grinwell --particle FILE` through the real binary: every corpus file shows
// a visible effect that moves, and the dump counts its live particles.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/particle_files.h"
#include "support/run_grinwell.h"

namespace {

// Pixels that are clearly not the black background.
int litPixels(const gwtest::PngImage& png) {
  int lit = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const unsigned char* p = png.at(x, y);
      // The sum of the three colour channels has to pass 30, so (10, 10, 10) still counts as
      // background and (11, 10, 10) is lit. Alpha plays no part.
      if (p[0] + p[1] + p[2] > 30) ++lit;
    }
  }
  return lit;
}

// Pixels that changed clearly between two frames.
int differingPixels(const gwtest::PngImage& a, const gwtest::PngImage& b) {
  int differ = 0;
  // Steps over whole RGBA pixels and stops at the end of the shorter image, so two sizes compare
  // over their common length.
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    if (d > 30) ++differ;
  }
  return differ;
}

TEST(ParticleViewer, EveryCorpusFileDrawsAMovingEffect) {
  ASSERT_FALSE(gwtest::grinwellBinary().empty()) << "GRINWELL_BIN is not set";
  for (const std::string& name : gwtest::particleCorpus()) {
    SCOPED_TRACE(name);
    gwtest::TempDir dir("particle");
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the program starts and reads it.
    std::ofstream(dir / "s.script") << "wait 50\nscreenshot " << (dir / "a.png").string()
                                    << "\nwait 10\nscreenshot " << (dir / "b.png").string() << "\ndump "
                                    << (dir / "d.json").string() << "\n";
    std::string log = (dir / "run.log").string();
    // The screenshots fall on frames 50 and 60 and the dump on 60 as well, so 62 frames are enough
    // to reach the last command.
    int code = gwtest::runGrinwell(
        {"--headless", "--frames", "62", "--seed", "5", "--particle", gwtest::particleDataDir() + "/" + name,
         "--script", (dir / "s.script").string(), "--log", log, "--writable", (dir / "w").string()});
    ASSERT_EQ(code, 0) << gwtest::readText(log);
    // A zero exit code is not enough: a run that logs an error and carries on fails here.
    EXPECT_EQ(gwtest::readText(log).find("ERROR"), std::string::npos) << gwtest::readText(log);

    nlohmann::json dump = nlohmann::json::parse(gwtest::readText(dir / "d.json"));
    EXPECT_EQ(dump["scene"], "ParticleViewer");
    EXPECT_GT(dump["state"]["particles"].get<int>(), 0);
    // The sizes are asserted first because the lines below index into both arrays. They also pin
    // the scene to one node with one child.
    ASSERT_EQ(dump["nodes"].size(), 1u);
    ASSERT_EQ(dump["nodes"][0]["children"].size(), 1u);
    EXPECT_EQ(dump["nodes"][0]["children"][0]["kind"], "ParticleSystem");
    // The scene's own count and the node's count come from the same dump and must agree.
    EXPECT_EQ(dump["nodes"][0]["children"][0]["particles"], dump["state"]["particles"]);

    gwtest::PngImage a, b;
    ASSERT_TRUE(gwtest::readPng(dir / "a.png", a));
    ASSERT_TRUE(gwtest::readPng(dir / "b.png", b));
    EXPECT_GT(litPixels(b), 20);  // the ring has nearly burnt out by now
    EXPECT_GT(differingPixels(a, b), 20);
  }
}

}  // namespace
