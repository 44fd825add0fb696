/*
 * Runs the static KelParticle calls on particle systems loaded from plist files in the test data
 * directory. Each test gets its system from particleAdd, then steps the engine until particles
 * appear, reads values back, or captures the log.
 */
#include "toolkit/KelParticle.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "support/engine_fixture.h"
#include "support/particle_files.h"

namespace {

class KelParticleTest : public gwtest::EngineTest {};

TEST_F(KelParticleTest, AddPlacesTheSystemOnTheParent) {
  gw::Scene* scene = runScene();
  gw::ParticleSystem* p =
      KelParticle::particleAdd(scene, gwtest::particleDataDir() + "/SpookyPeas.plist", 120, 340);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->parent(), scene);
  EXPECT_EQ(p->position(), (gw::Vec2{120, 340}));
  step(10);
  EXPECT_GT(p->particleCount(), 0);
}

TEST_F(KelParticleTest, OperationsMirrorTheImageOnes) {
  gw::ParticleSystem* p =
      KelParticle::particleAdd(nullptr, gwtest::particleDataDir() + "/debian.plist", 0, 0);
  KelParticle::applyPosition(p, 10, 20);
  KelParticle::applyPositionX(p, 15);
  KelParticle::applyPositionY(p, 25);
  // Each single-axis setter must keep the other coordinate: (10, 20) becomes (15, 20), then (15,
  // 25).
  EXPECT_EQ(KelParticle::fetchPosition(p), (gw::Vec2{15, 25}));
  KelParticle::applyRotation(p, 30);
  EXPECT_FLOAT_EQ(KelParticle::fetchRotation(p), 30);
  KelParticle::applyScale(p, 2);
  KelParticle::applyScaleY(p, 3);
  EXPECT_FLOAT_EQ(KelParticle::fetchScaleX(p), 2);
  EXPECT_FLOAT_EQ(KelParticle::fetchScaleY(p), 3);
  KelParticle::applyScaleX(p, 4);
  // The y scale is still 3 here, so with unequal axes fetchScale reports the x scale.
  EXPECT_FLOAT_EQ(KelParticle::fetchScale(p), 4);
  KelParticle::applyHidden(p, true);
  EXPECT_FALSE(p->isVisible());
  KelParticle::applyHidden(p, false);
  EXPECT_TRUE(p->isVisible());
}

TEST_F(KelParticleTest, ChangeOnlyLogs) {
  gw::ParticleSystem* p =
      KelParticle::particleAdd(nullptr, gwtest::particleDataDir() + "/debian.plist", 0, 0);
  gw::LogCapture log;
  KelParticle::particleChange(p, "Phoenix.plist");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "ERROR: KelParticle: particle change not implemented.");
  // The limit is still 500 after the call, so the running configuration was left in place.
  EXPECT_EQ(p->config().maxParticles, 500);
}

}  // namespace
