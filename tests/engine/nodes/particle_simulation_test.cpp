#include "engine/nodes/particle_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "support/particle_files.h"

namespace {

using gw::ParticleConfig;
using gw::ParticleSimulation;
using gw::Vec2;
using namespace gwtest;

constexpr float kDt = 1.0f / 60;

// A file that fails to load is recorded as a failure, yet the caller still gets a default config:
// the fatal ASSERT macros cannot be used in a function that returns a value.
ParticleConfig corpusConfig(const std::string& name) {
  std::optional<gw::ParticleDefinition> def = gw::loadParticleDefinition(particleDataDir() + "/" + name);
  EXPECT_TRUE(def) << name;
  return def ? def->config : ParticleConfig{};
}

void run(ParticleSimulation& sim, int frames, Vec2 emitter = {}) {
  for (int i = 0; i < frames; ++i) sim.update(kDt, emitter);
}

TEST(ParticleSimulation, LiveCountFollowsTheEmissionRate) {
  gw::seedRandom(1);
  for (const std::string& name : particleCorpus()) {
    SCOPED_TRACE(name);
    ParticleConfig c = corpusConfig(name);
    ParticleSimulation sim;
    sim.configure(c);
    run(sim, 60);
    float rate = c.emissionRate();
    // After one second a rate of 50 may give at most ceil(50) + 1 = 51 particles. A rate that is
    // not finite puts no limit of its own on the count, so the pool size is the bound.
    float bound =
        std::isfinite(rate) ? std::min<float>(c.maxParticles, std::ceil(rate * 1.0f) + 1) : c.maxParticles;
    EXPECT_LE(sim.count(), bound);
    // A negative duration never ends, so something must be alive. A finite one may already have
    // run out by now.
    if (c.duration < 0) {
      EXPECT_GT(sim.count(), 0);
    }
    // Short lives are covered too: a pool of 30 with a life of 0.5 s emits 60 a second, and the
    // count levels off at 30 because deaths balance births.
    if (c.lifespanVariance == 0 && std::isfinite(rate)) {
      // Nothing has died before its time: the count is rate × elapsed, capped by the pool.
      float expected = std::min<float>(c.maxParticles, rate * 1.0f);
      EXPECT_NEAR(sim.count(), expected, expected * 0.05f + 2);
    }
  }
}

TEST(ParticleSimulation, RadiusModeParticlesStayBetweenTheirRadii) {
  gw::seedRandom(2);
  for (const char* name : {"SpookyPeas.plist", "Phoenix.plist"}) {
    SCOPED_TRACE(name);
    ParticleConfig c = corpusConfig(name);
    ASSERT_EQ(c.mode, gw::EmitterMode::kRadius);
    // The absolute values keep the range right even if a file gives a negative variance.
    float inner =
        std::min(c.minRadius - std::abs(c.minRadiusVariance), c.maxRadius - std::abs(c.maxRadiusVariance));
    float outer =
        std::max(c.minRadius + std::abs(c.minRadiusVariance), c.maxRadius + std::abs(c.maxRadiusVariance));
    ParticleSimulation sim;
    sim.configure(c);
    for (int frame = 0; frame < 120; ++frame) {
      sim.update(kDt, {});
      ASSERT_GT(sim.count(), 0);
      for (int i = 0; i < sim.count(); ++i) {
        const gw::Particle& p = sim.particle(i);
        float r = p.pos.length();
        // A negative radius puts a particle on the far side of the centre, so its distance is
        // limited by the larger magnitude of the two ends.
        ASSERT_LE(r, std::max(std::abs(inner), std::abs(outer)) + 0.01f);
        // If the range reaches below zero, the radius can pass through the centre and the distance
        // has no lower limit.
        if (inner >= 0) {
          ASSERT_GE(r, inner - 0.01f);
        }
        // The radius moves from the start radius to the end one; it never overshoots them.
        ASSERT_LE(std::abs(p.radius), outer + 0.01f);
      }
    }
  }
}

TEST(ParticleSimulation, FiniteDurationStopsEmissionAndParticlesRunOut) {
  ParticleConfig c = corpusConfig("ExplodingRing.plist");
  ParticleSimulation sim;
  sim.configure(c);
  sim.update(kDt, {});
  EXPECT_FALSE(sim.isActive());
  int first = sim.count();
  EXPECT_GT(first, c.maxParticles / 3);  // a burst: the whole pool at once, minus those born dead
  float longest = c.lifespan + c.lifespanVariance;
  int previous = first;
  // The first update has already run, so counting starts at 1. The extra 0.1 s gives about six
  // frames of slack past the longest life.
  for (int frame = 1; frame * kDt < longest + 0.1f; ++frame) {
    sim.update(kDt, {});
    ASSERT_LE(sim.count(), previous);  // nothing new
    previous = sim.count();
  }
  EXPECT_EQ(sim.count(), 0);

  ParticleConfig timed = corpusConfig("SpookyPeas.plist");
  timed.duration = 0.5f;
  sim.configure(timed);
  // 29 frames are 0.483 s and 31 are 0.517 s, so the two checks straddle 0.5 s and neither depends
  // on how the sum rounds at frame 30.
  run(sim, 29);
  EXPECT_TRUE(sim.isActive());
  run(sim, 2);
  EXPECT_FALSE(sim.isActive());
  int at_stop = sim.count();
  run(sim, 1);
  EXPECT_LE(sim.count(), at_stop);
  run(sim, 150);
  EXPECT_EQ(sim.count(), 0);
  sim.reset();
  run(sim, 1);
  EXPECT_GT(sim.count(), 0);
}

TEST(ParticleSimulation, StartColourFromCodeIsUsed) {
  ParticleConfig c = corpusConfig("SpookyPeas.plist");  // random start colours in the file
  ParticleSimulation sim;
  sim.configure(c);
  sim.setStartColor({1, 0.5f, 0, 1});
  // With the file's variance left in place, colours would still scatter around the new one and
  // miss the narrow tolerance below.
  sim.setStartColorVariance({0, 0, 0, 0});
  sim.update(kDt, {});
  ASSERT_GT(sim.count(), 0);
  for (int i = 0; i < sim.count(); ++i) {
    const gw::Color4F& col = sim.particle(i).color;
    EXPECT_NEAR(col.r, 1, 0.02);  // one frame of change towards the finish colour
    EXPECT_NEAR(col.g, 0.5, 0.02);
    EXPECT_NEAR(col.b, 0, 0.02);
  }
}

TEST(ParticleSimulation, ParticlesKeepTheirEmissionPoint) {
  ParticleConfig c = corpusConfig("debian.plist");
  ParticleSimulation sim;
  sim.configure(c);
  run(sim, 30, {10, 20});
  int old = sim.count();
  run(sim, 30, {500, 600});
  // A higher count than before proves that some particles were born at the second position.
  ASSERT_GT(sim.count(), old);
  for (int i = 0; i < sim.count(); ++i) {
    Vec2 s = sim.particle(i).start;
    EXPECT_TRUE(s == Vec2(10, 20) || s == Vec2(500, 600));
  }
}

TEST(ParticleSimulation, QuadsFollowSizeRotationAndTint) {
  ParticleConfig c;
  c.maxParticles = 1000;
  c.lifespan = 10;  // 100 per second
  c.startSize = 10;
  c.rotationStart = c.rotationEnd = 90;
  c.startColor = {1, 1, 1, 1};
  ParticleSimulation sim;
  sim.configure(c);
  // One particle is due every 0.01 s, so 0.011 s yields exactly one.
  sim.update(0.011f, {100, 100});
  ASSERT_EQ(sim.count(), 1);
  gw::AffineTransform scale2{2, 0, 0, 2, 0, 0};
  // Size 10 doubled gives a half side of 10 around (100, 100). The bottom-left corner (90, 90)
  // then turns to (90, 110).
  sim.buildVertices({}, scale2, {1, 1, 1, 0.5f});
  const gw::Vertex* v = sim.vertices();
  // A quarter turn clockwise: the bottom-left corner goes to the top-left.
  EXPECT_NEAR(v[0].position.x, 90, 1e-3);
  EXPECT_NEAR(v[0].position.y, 110, 1e-3);
  EXPECT_NEAR(v[3].position.x, 110, 1e-3);
  EXPECT_NEAR(v[3].position.y, 90, 1e-3);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(v[0].color.a, 128);
  EXPECT_EQ(sim.indices()[5], 3);
}

TEST(ParticleSimulation, ExtremeSettingsStayBounded) {
  ParticleConfig c;
  c.maxParticles = gw::kMaxParticleCount;
  // The rate is the pool divided by the lifespan, so this asks for vastly more particles per frame
  // than the pool can hold.
  c.lifespan = 1e-30f;
  c.speed = 1e6f;
  c.gravity = {1e6f, -1e6f};
  c.radialAccel = 1e6f;
  c.startSize = 1e6f;
  ParticleSimulation sim;
  sim.configure(c);
  for (int i = 0; i < 5; ++i) sim.update(kDt, {});
  EXPECT_LE(sim.count(), gw::kMaxParticleCount);
  // Nothing is asserted about the result: the call only has to complete with huge positions and
  // sizes.
  sim.buildVertices({}, {}, {1, 1, 1, 1});
}

// A file that asks for the most particles, each living a billionth of a second, for ever: before, every
// burst of it emitted 100,000 particles a frame and the bursts piled up until the game crawled.
TEST(ParticleSimulation, AFloodOfShortLivedParticlesStaysWithinTheBirthAndLiveBounds) {
  ParticleConfig flood;
  flood.maxParticles = gw::kMaxParticleCount;
  flood.lifespan = 1e-9f;
  flood.lifespanVariance = 0;
  flood.duration = -1;
  ParticleConfig lasting = flood;
  lasting.lifespan = 1;  // 100,000 a second, each living longer than the test: the systems fill up
  for (const ParticleConfig* config : {&flood, &lasting}) {
    SCOPED_TRACE(config->lifespan);
    std::vector<std::unique_ptr<ParticleSimulation>> bursts;
    for (int frame = 0; frame < 40; ++frame) {
      bursts.push_back(std::make_unique<ParticleSimulation>());
      bursts.back()->configure(*config);
      for (auto& sim : bursts) {
        int before = sim->count();
        sim->update(kDt, {});
        EXPECT_LE(sim->count() - before, gw::kMaxBirthsPerUpdate);
      }
      EXPECT_LE(ParticleSimulation::liveEverywhere(), gw::kMaxLiveParticles);
    }
    int total = 0;
    for (auto& sim : bursts) total += sim->count();
    EXPECT_EQ(total, ParticleSimulation::liveEverywhere());
    if (config == &lasting) {
      EXPECT_EQ(total, gw::kMaxLiveParticles);
    }
    bursts.clear();
    EXPECT_EQ(ParticleSimulation::liveEverywhere(), 0);  // each system gives its particles back as it goes
  }
}

// A lifespan of zero (editors write it for "all at once") still fills a small pool in its first frame.
TEST(ParticleSimulation, AZeroLifespanStillEmitsTheWholeSmallPoolAtOnce) {
  ParticleConfig ring = corpusConfig("ExplodingRing.plist");
  ASSERT_LT(ring.maxParticles, gw::kMaxBirthsPerUpdate);
  ParticleSimulation sim;
  sim.configure(ring);
  sim.update(kDt, {});
  int born = sim.count();
  EXPECT_GT(born, ring.maxParticles / 3);  // those whose varied life is over a frame are still there
  EXPECT_LE(born, ring.maxParticles);
}

}  // namespace
