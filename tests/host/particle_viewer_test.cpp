// `grinwell --particle FILE` through the real binary: every corpus file runs
// in the viewer and the dump counts its live particles.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/particle_files.h"
#include "support/run_grinwell.h"

namespace {

TEST(ParticleViewer, EveryCorpusFileRunsAndDumpsItsCount) {
  ASSERT_FALSE(gwtest::grinwellBinary().empty()) << "GRINWELL_BIN is not set";
  for (const std::string& name : gwtest::particleCorpus()) {
    SCOPED_TRACE(name);
    gwtest::TempDir dir("particle");
    std::ofstream(dir / "s.script") << "wait 50\nscreenshot " << (dir / "a.png").string()
                                    << "\nwait 10\nscreenshot " << (dir / "b.png").string() << "\ndump "
                                    << (dir / "d.json").string() << "\n";
    std::string log = (dir / "run.log").string();
    int code = gwtest::runGrinwell(
        {"--headless", "--frames", "62", "--seed", "5", "--particle", gwtest::particleDataDir() + "/" + name,
         "--script", (dir / "s.script").string(), "--log", log, "--writable", (dir / "w").string()});
    ASSERT_EQ(code, 0) << gwtest::readText(log);
    EXPECT_EQ(gwtest::readText(log).find("ERROR"), std::string::npos) << gwtest::readText(log);

    nlohmann::json dump = nlohmann::json::parse(gwtest::readText(dir / "d.json"));
    EXPECT_EQ(dump["scene"], "ParticleViewer");
    EXPECT_GT(dump["state"]["particles"].get<int>(), 0);
    ASSERT_EQ(dump["nodes"].size(), 1u);
    ASSERT_EQ(dump["nodes"][0]["children"].size(), 1u);
    EXPECT_EQ(dump["nodes"][0]["children"][0]["kind"], "ParticleSystem");
    EXPECT_EQ(dump["nodes"][0]["children"][0]["particles"], dump["state"]["particles"]);

    gwtest::PngImage shot;
    EXPECT_TRUE(gwtest::readPng(dir / "b.png", shot));
  }
}

}  // namespace
