// Particle systems drawn for real on a headless GL window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/particle_simulation.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "support/particle_files.h"
#include "support/render_fixture.h"

namespace {

using gw::ParticleSystem;

// Uses real drawing, since the number of draw calls and the lit pixels can't be seen from the
// particle data alone.
class ParticleDrawTest : public gwtest::GlRenderTest {
 protected:
  // Draws the running scene and reads the window back.
  gwtest::Pixels drawFrame(gw::Scene* scene, int* calls) {
    renderer_->beginFrame();
    scene->visit(*renderer_, gw::AffineTransform::identity());
    // Batched geometry is sent here, so the call count read next is complete. The pixels are read
    // before endFrame, while the frame is still in place.
    renderer_->flush();
    *calls = renderer_->drawCalls();
    gwtest::Pixels pixels = windowPixels();
    renderer_->endFrame();
    return pixels;
  }
  static int litPixels(const gwtest::Pixels& p) {
    int lit = 0;
    for (int y = 0; y < p.height; ++y) {
      // Each comparison adds 0 or 1. The sum of the three channels must pass 30 out of 765, so
      // faint traces aren't counted.
      for (int x = 0; x < p.width; ++x) lit += p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2] > 30;
    }
    return lit;
  }
};

TEST_F(ParticleDrawTest, OneSystemIsOneGeometryCall) {
  gw::Scene* scene = runScene();
  for (const std::string& name : gwtest::particleCorpus()) {
    SCOPED_TRACE(name);
    ParticleSystem* system = ParticleSystem::create(gwtest::particleDataDir() + "/" + name);
    ASSERT_TRUE(system->texture());
    system->setPosition(kView / 2, kView / 2);
    system->setScale(0.2f);  // the whole effect inside the small window
    scene->addChild(system);
    step(30);
    // With more than one particle alive, a single call proves that they are batched.
    ASSERT_GT(system->particleCount(), 1);
    int calls = 0;
    gwtest::Pixels pixels = drawFrame(scene, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(litPixels(pixels), 0);
    // Without this the next effect would share the scene with this one, and its call count would
    // include both.
    scene->removeChild(system);
  }
}

TEST_F(ParticleDrawTest, HiddenOrTransparentSystemsShowNothing) {
  gw::Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create(gwtest::particleDataDir() + "/SmallSun.plist");
  system->setPosition(kView / 2, kView / 2);
  system->setScale(0.3f);
  scene->addChild(system);
  step(30);
  int calls = 0;
  // Shows that the effect is visible at first, so the zeros below come from hiding it and not from
  // an empty system.
  EXPECT_GT(litPixels(drawFrame(scene, &calls)), 0);
  system->setVisible(false);
  EXPECT_EQ(litPixels(drawFrame(scene, &calls)), 0);
  // A hidden system must submit nothing. For zero opacity just the pixels are checked, so a call
  // that draws nothing visible is accepted.
  EXPECT_EQ(calls, 0);
  system->setVisible(true);
  system->setOpacity(0);
  EXPECT_EQ(litPixels(drawFrame(scene, &calls)), 0);
}

// Particle files that ask for a great many or very large particles, in many systems at once (a burst per
// tap): one frame gives birth to at most kMaxBirthsPerFrame of them in all, and what all systems draw in a
// frame covers at most kMaxDrawnParticleArea. Before, each burst emitted 100,000 a frame and a frame of
// screen-sized particles took seconds to blend.
TEST_F(ParticleDrawTest, ManySystemsOfHugeParticlesStayWithinTheFramesBirthsAndArea) {
  gw::Scene* scene = runScene();
  std::string xml = gwtest::plistXml(gwtest::basicEmitter({{"maxParticles", "<integer>100000</integer>"},
                                                           {"particleLifespan", "<real>0.5</real>"},
                                                           {"startParticleSize", "<real>3000</real>"},
                                                           {"speed", "<real>0</real>"}}));
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 12; ++i) {
    ParticleSystem* system =
        ParticleSystem::createWithData(xml.data(), xml.size(), gwtest::particleDataDir() + "/huge.plist");
    ASSERT_TRUE(system->texture());
    system->setPosition(kView / 2, kView / 2);
    scene->addChild(system);
    systems.push_back(system);
  }
  step(1);
  int born = 0;
  for (ParticleSystem* system : systems) born += system->particleCount();
  EXPECT_EQ(born, gw::kMaxBirthsPerFrame);  // 12 systems ask for 3,333 each
  int calls = 0;
  drawFrame(scene, &calls);
  EXPECT_GT(renderer_->pixelArea(), 0);
  EXPECT_LE(renderer_->pixelArea(), gw::kMaxDrawnParticleArea);
  step(1);
  drawFrame(scene, &calls);  // a new frame has the whole area again
  EXPECT_GT(renderer_->pixelArea(), 0);
  EXPECT_LE(renderer_->pixelArea(), gw::kMaxDrawnParticleArea);
}

}  // namespace
