/*
 * Loads particle systems from corpus files, the asset folder and plists built in memory, then
 * checks them as nodes of a running scene. A typical test creates a system, adds it to the scene,
 * steps whole frames at 60 a second and reads back counts, centres or colours. Loading trouble is
 * observed through a LogCapture, which has to exist before the system is created. The texture
 * tests also depend on the global asset directory, the working directory and the shared texture
 * cache, so the one that changes the directories puts them back.
 */
#include "engine/nodes/particle_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "support/engine_fixture.h"
#include "support/particle_encoding.h"
#include "support/particle_files.h"

namespace {

using gw::LogCapture;
using gw::ParticleSystem;
using gw::Vec2;
using namespace gwtest;

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystem* fromEntries(const std::vector<PlistEntry>& entries,
                              const std::string& name = "made.plist") {
    // The text is gone once this function returns, so the system must have taken all it needs by
    // then.
    std::string xml = plistXml(entries);
    // Named inside the corpus folder, so textures beside it are found.
    return ParticleSystem::createWithData(xml.data(), xml.size(), particleDataDir() + "/" + name);
  }
};

TEST_F(ParticleSystemTest, EveryCorpusFileLoadsWithItsTextureAndEmits) {
  gw::seedRandom(3);
  gw::Scene* scene = runScene();
  for (const std::string& name : particleCorpus()) {
    SCOPED_TRACE(name);
    LogCapture log;
    ParticleSystem* system = ParticleSystem::create(particleDataDir() + "/" + name);
    ASSERT_TRUE(system);
    EXPECT_EQ(log.count("ERROR"), 0);
    ASSERT_TRUE(system->texture());
    EXPECT_TRUE(system->texture()->width() == 32 || system->texture()->width() == 64);
    // Creation places the node at the file's source position. This has to be checked before
    // setPosition below replaces it.
    EXPECT_EQ(system->position(), system->config().sourcePosition);
    scene->addChild(system);
    system->setPosition(384, 512);
    step(60);
    EXPECT_GT(system->particleCount(), 0);
    nlohmann::json dump;
    system->dump(dump);
    EXPECT_EQ(dump["kind"], "ParticleSystem");
    EXPECT_EQ(dump["particles"], system->particleCount());
    // The scene is shared by all rounds; removing the system keeps it from being stepped along
    // with the next one.
    scene->removeChild(system);
  }
}

TEST_F(ParticleSystemTest, TheAssetPackFilesLoadCleanly) {
  std::error_code ec;
  gw::Scene* scene = runScene();
  // With the error code overload, a folder that cannot be opened gives an empty range instead of
  // an exception, and the loop body does not run.
  for (const auto& entry : std::filesystem::directory_iterator(gw::FileUtils::assetDirectory(), ec)) {
    if (entry.path().extension() != ".plist") continue;
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    LogCapture log;
    // A bare file name, unlike the full corpus paths above, is looked up in the asset directory.
    ParticleSystem* system = ParticleSystem::create(name);
    EXPECT_EQ(log.count("ERROR"), 0) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(system->texture());
    scene->addChild(system);
    step(2);  // bursts included
    EXPECT_GT(system->particleCount(), 0);
    scene->removeChild(system);
  }
}

TEST_F(ParticleSystemTest, AfterOneSecondTheCountIsRateTimesTime) {
  gw::Scene* scene = runScene();
  for (const char* name : {"SpookyPeas.plist", "ButterFly.plist", "debian.plist", "emissionPart.plist"}) {
    SCOPED_TRACE(name);
    ParticleSystem* system = ParticleSystem::create(particleDataDir() + "/" + name);
    scene->addChild(system);
    step(60);
    // One second has passed, so rate times time is simply the rate. At 50 a second, with room in
    // the pool, the tolerance is 50 × 0.05 + 2 = 4.5, and counts from 46 to 54 pass.
    float expected = std::min<float>(system->config().maxParticles, system->config().emissionRate());
    EXPECT_NEAR(system->particleCount(), expected, expected * 0.05f + 2);
    scene->removeChild(system);
  }
}

struct MoveCase {
  const char* name;
  gw::ParticlePositionType type;
  // True moves the holder node and leaves the system's own position alone; false moves the system
  // itself.
  bool move_parent;
  Vec2 expected_shift;  // of live particles when the emitter (or its parent) moves by (300, 200)
};

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
  // Free particles stay put in the world whichever node moves. Relative ones belong to the
  // parent's space, so they ignore the emitter's move but follow the parent's. Grouped ones travel
  // with the emitter.
  const MoveCase cases[] = {
      {"free, emitter moves", gw::ParticlePositionType::kFree, false, {0, 0}},
      {"free, parent moves", gw::ParticlePositionType::kFree, true, {0, 0}},
      {"relative, emitter moves", gw::ParticlePositionType::kRelative, false, {0, 0}},
      {"relative, parent moves", gw::ParticlePositionType::kRelative, true, {300, 200}},
      {"grouped, emitter moves", gw::ParticlePositionType::kGrouped, false, {300, 200}},
  };
  gw::Scene* scene = runScene();
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Node* holder = gw::Node::create();
    scene->addChild(holder);
    ParticleSystem* system = ParticleSystem::create(particleDataDir() + "/debian.plist");
    ASSERT_EQ(system->positionType(), gw::ParticlePositionType::kFree);  // the default
    system->setPositionType(c.type);
    system->setPosition(100, 100);
    holder->addChild(system);
    step(30);
    std::vector<Vec2> before, after;
    system->particleCentres(before);
    ASSERT_FALSE(before.empty());
    gw::Node* moved = c.move_parent ? holder : system;
    moved->setPosition(moved->position() + Vec2(300, 200));
    // No frame is stepped between the two readings, so any difference comes from the move alone
    // and index i still means the same particle.
    system->particleCentres(after);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x - before[i].x, c.expected_shift.x, 1e-2);
      EXPECT_NEAR(after[i].y - before[i].y, c.expected_shift.y, 1e-2);
    }
    // New particles come from where the emitter is now.
    step(6);  // 50 a second: a few new ones
    system->particleCentres(after);
    // The emitter's own origin in world space includes the holder's move, so one check serves both
    // kinds of move.
    Vec2 emitter = system->convertToWorldSpace({0, 0});
    float nearest = 1e9f;
    for (Vec2 p : after) nearest = std::min(nearest, p.distance(emitter));
    // Particles left behind are around 360 units away, the length of (300, 200), so one this close
    // has to be new. The 15 units allow for its travel during the six frames.
    EXPECT_LT(nearest, 15);
  }
}

TEST_F(ParticleSystemTest, NodeScaleAndRotationApplyToTheWholeSystem) {
  gw::Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create(particleDataDir() + "/debian.plist");
  // Grouped particles move with the node, so scale and rotation set after emission also reach
  // those already alive.
  system->setPositionType(gw::ParticlePositionType::kGrouped);
  system->setPosition(400, 400);
  scene->addChild(system);
  step(30);
  std::vector<Vec2> plain, turned;
  system->particleCentres(plain);
  system->setScale(2);
  system->setRotation(90);
  system->particleCentres(turned);
  ASSERT_EQ(plain.size(), turned.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    // Offsets are taken from the node's position, the centre of the turn. An offset of (10, 0)
    // must become (0, −20).
    Vec2 d = plain[i] - Vec2(400, 400);
    // Twice as far, a quarter turn clockwise: (x, y) → (y, −x).
    EXPECT_NEAR(turned[i].x - 400, 2 * d.y, 1e-2);
    EXPECT_NEAR(turned[i].y - 400, -2 * d.x, 1e-2);
  }
}

TEST_F(ParticleSystemTest, FinishedSystemStaysInTheTree) {
  gw::Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create(particleDataDir() + "/ExplodingRing.plist");
  scene->addChild(system);
  step(1);
  EXPECT_GT(system->particleCount(), 0);
  // The burst is over after one frame although its particles are still alive: isActive reports
  // emission, not living particles.
  EXPECT_FALSE(system->isActive());
  // 180 frames are three seconds, enough for the whole burst to die out.
  step(180);
  EXPECT_EQ(system->particleCount(), 0);
  // Because the finished node is still a child of the scene, the same pointer can be used to start
  // it again.
  EXPECT_EQ(system->parent(), scene);
  system->resetSystem();
  step(1);
  EXPECT_GT(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartColourFromCodeIsUsed) {
  gw::Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create(particleDataDir() + "/SpookyPeas.plist");
  system->setStartColor({0, 1, 0, 1});
  system->setStartColorVariance({0, 0, 0, 0});
  EXPECT_EQ(system->startColor(), (gw::Color4F{0, 1, 0, 1}));
  scene->addChild(system);
  step(1);
  ASSERT_GT(system->particleCount(), 0);
  for (int i = 0; i < system->particleCount(); ++i) {
    EXPECT_NEAR(system->simulation().particle(i).color.g, 1, 0.02);
    EXPECT_NEAR(system->simulation().particle(i).color.r, 0, 0.02);
  }
}

TEST_F(ParticleSystemTest, UnusableFilesGiveASystemThatDrawsNothing) {
  struct Case {
    const char* name;
    // Creation is deferred to a function so that it runs inside the loop, after that round's
    // LogCapture has been set up.
    std::function<ParticleSystem*()> make;
    const char* named;  // text the one error line holds
  };
  // Well-formed XML with an array at the root, so it gets past the parser and fails on the missing
  // dictionary.
  std::string garbage = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>";
  const Case cases[] = {
      {"missing file", [] { return ParticleSystem::create("/nonexistent/gone.plist"); }, "gone.plist"},
      {"not a dictionary",
       [&] { return ParticleSystem::createWithData(garbage.data(), garbage.size(), "array.plist"); },
       "array.plist"},
      {"texture that does not decode",
       [&] {
         // The base64 itself is valid and decodes to the bytes of "no image", so the failure comes
         // at the image decoding step.
         return fromEntries(
             basicEmitter({{"textureFileName", "<string>nowhere.png</string>"},
                           {"textureImageData",
                            "<string>" + base64({'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e'}) + "</string>"}}),
             "undecodable.plist");
       },
       "undecodable.plist"},
      {"bad base64, no file",
       [&] {
         // Both sources fail here, but only one error may appear, and it has to name the embedded
         // data.
         return fromEntries(basicEmitter({{"textureFileName", "<string>nowhere.png</string>"},
                                          {"textureImageData", "<string>!!!!</string>"}}),
                            "badbase64.plist");
       },
       "textureImageData"},
      {"texture file missing",
       [&] {
         return fromEntries(basicEmitter({{"textureFileName", "<string>nowhere.png</string>"}}),
                            "nofile.plist");
       },
       "nowhere.png"},
  };
  gw::Scene* scene = runScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ParticleSystem* system = c.make();
    // Even a missing file yields a node, unlike Sprite::create, which returns null. Callers can
    // add the result to the scene without a check.
    ASSERT_TRUE(system);
    EXPECT_EQ(log.count("ERROR: "), 1);
    EXPECT_EQ(log.count(c.named), 1);
    EXPECT_FALSE(system->texture());
    scene->addChild(system);
    step(10);  // runs (and would draw) without trouble
  }
}

TEST_F(ParticleSystemTest, BadBase64FallsBackToTheNamedFile) {
  LogCapture log;
  ParticleSystem* system = fromEntries(basicEmitter({{"textureImageData", "<string>!!!!</string>"}}));
  // The bad data is still reported although the fallback succeeds.
  EXPECT_EQ(log.count("ERROR: "), 1);
  EXPECT_TRUE(system->texture());  // particle.png beside the file
}

TEST_F(ParticleSystemTest, TextureNamesKeepOnlyTheirFileName) {
  // The second name uses backslashes, which are not path separators on POSIX systems, so splitting
  // at slashes alone would not reduce it to particle.png.
  for (const char* name : {"../../elsewhere/particle.png", "C:\\art\\particle.png"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    ParticleSystem* system =
        fromEntries(basicEmitter({{"textureFileName", std::string("<string>") + name + "</string>"}}));
    EXPECT_EQ(log.count("ERROR"), 0);
    ASSERT_TRUE(system->texture());
    EXPECT_EQ(system->texture()->name(), particleDataDir() + "/particle.png");
  }
}

// A relative asset folder (--assets assets): the particle file and its texture each resolve against it once.
TEST_F(ParticleSystemTest, TexturesResolveOnceUnderARelativeAssetFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path work =
      fs::temp_directory_path() / ("grinwell-relative-assets-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "assets");
  // This runs before the working directory changes, while a relative corpus path still resolves.
  fs::copy_file(fs::absolute(particleDataDir()) / "particle.png", work / "assets" / "particle.png");
  const std::string xml = plistXml(basicEmitter({{"textureFileName", "<string>particle.png</string>"}}));
  std::ofstream(work / "assets" / "relative.plist") << xml;

  // Back to the folder and asset directory the other tests use, whatever happens below.
  struct Restore {
    // These initialisers run when restore is created, so they record the old state before the two
    // calls below change it.
    fs::path cwd = fs::current_path();
    std::string assets = gw::FileUtils::assetDirectory();
    fs::path work;
    // A destructor also runs when a failed ASSERT leaves the test early. It leaves the work folder
    // before deleting it, and takes the error code so that a failed deletion does not throw.
    ~Restore() {
      fs::current_path(cwd);
      gw::FileUtils::setAssetDirectory(assets);
      std::error_code ec;
      fs::remove_all(work, ec);
    }
  } restore{.work = work};
  fs::current_path(work);
  gw::FileUtils::setAssetDirectory("assets");

  struct Case {
    const char* name;
    std::function<ParticleSystem*()> make;
  };
  // In the second case no particle.png lies beside effects/made.plist, so the lookup has to fall
  // back to the asset folder.
  const Case cases[] = {
      {"file in the asset folder, texture beside it",
       [] { return ParticleSystem::create("relative.plist"); }},
      {"file elsewhere, texture among the assets",
       [&] { return ParticleSystem::createWithData(xml.data(), xml.size(), "effects/made.plist"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the texture cached by the first case could answer the second one and hide a
    // wrong path.
    gw::Director::get().textureCache().removeAllTextures();
    LogCapture log;
    ParticleSystem* system = c.make();
    ASSERT_TRUE(system);
    EXPECT_EQ(log.count("ERROR"), 0);
    ASSERT_TRUE(system->texture());
    // Resolving twice would look for assets/assets/particle.png, which does not exist.
    EXPECT_EQ(system->texture()->name(), (work / "assets" / "particle.png").string());
  }
}

TEST_F(ParticleSystemTest, TooManyParticlesAreClamped) {
  gw::Scene* scene = runScene();
  LogCapture log;
  // A lifespan of 0 makes the rate infinite, so the clamped pool is the only limit on the first
  // frame's emission.
  ParticleSystem* system = fromEntries(
      basicEmitter({{"maxParticles", "<integer>5000000</integer>"}, {"particleLifespan", "<real>0</real>"}}));
  EXPECT_EQ(log.count("maxParticles"), 1);
  EXPECT_EQ(system->config().maxParticles, gw::kMaxParticleCount);
  scene->addChild(system);
  step(1);
  // Only an upper limit is checked, since particles with no lifespan may already be gone.
  EXPECT_LE(system->particleCount(), gw::kMaxParticleCount);
}

}  // namespace
