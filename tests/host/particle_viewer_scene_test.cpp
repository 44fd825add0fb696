// The viewer scene in-process: centred system, state for dumps, replay only when asked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/dump_source.h"
#include "host/particle_viewer.h"
#include "support/engine_fixture.h"
#include "support/particle_files.h"

namespace {

// Each test puts a viewer scene into the shared director and lets frames pass with step(), then
// reads the scene through gw::dumpScene instead of reaching into its nodes.
class ParticleViewerScene : public gwtest::EngineTest {
 protected:
  int liveCount() {
    nlohmann::json dump;
    gw::dumpScene(gw::Director::get().runningScene(), 0, dump);
    return dump["state"]["particles"].get<int>();
  }
};

TEST_F(ParticleViewerScene, FinishedEffectsReplayOnlyWhenAsked) {
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replay" : "no replay");
    // Starts the second pass from a fresh director, so that the replaying viewer does not inherit
    // the first pass's scene.
    gw::Director::get().reset();
    gw::Director::get().runWithScene(
        grinwell::createParticleViewer(gwtest::particleDataDir() + "/ExplodingRing.plist", replay));
    step(2);
    EXPECT_GT(liveCount(), 0);
    step(150);  // the burst burns out by 1.2 s; replaying, the next starts a second later
    if (replay) {
      // Both passes have burnt out their first burst by this frame, so particles alive now can
      // only belong to a second one.
      EXPECT_GT(liveCount(), 0);
    } else {
      EXPECT_EQ(liveCount(), 0);
    }
  }
}

TEST_F(ParticleViewerScene, TheSystemSitsAtTheCentre) {
  gw::Director::get().runWithScene(
      grinwell::createParticleViewer(gwtest::particleDataDir() + "/SmallSun.plist", false));
  step(1);
  nlohmann::json dump;
  gw::dumpScene(gw::Director::get().runningScene(), 0, dump);
  EXPECT_EQ(dump["scene"], "ParticleViewer");
  // The system is the first child of the scene's first node. Its expected place, (384, 512), is
  // half of the 768x1024 design area.
  const nlohmann::json& system = dump["nodes"][0]["children"][0];
  EXPECT_EQ(system["kind"], "ParticleSystem");
  EXPECT_EQ(system["x"], 384);
  EXPECT_EQ(system["y"], 512);
}

}  // namespace
