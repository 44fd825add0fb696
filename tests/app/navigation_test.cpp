/*
 * Checks the scene registry: names in both directions, and going to a scene that is registered,
 * unregistered or has a factory that yields null. The fixture's tests register factories under one
 * spare id and call step to let a scene change take effect. Registrations outlast a test, so
 * teardown puts an empty factory back under that id.
 */
#include "app/shell/navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/engine_fixture.h"

namespace {

using navigation::SceneId;

// The names users type after --scene and the dumps show: they must not change.
TEST(Navigation, EveryIdHasItsOwnNameAndIsFoundByIt) {
  const std::pair<SceneId, const char*> cases[] = {
      {SceneId::kStartupScene, "StartupScene"},
      {SceneId::kCharacterScene, "CharacterScene"},
      {SceneId::kPhase1, "Phase_1"},
      {SceneId::kPhase2, "Phase_2"},
      {SceneId::kPhase3, "Phase_3"},
      {SceneId::kPhase4, "Phase_4"},
      {SceneId::kLingoraPhase5, "LingoraPhase5"},
      {SceneId::kDesign, "Design"},
      {SceneId::kToolkitShowcase, "ToolkitShowcase"},
      {SceneId::kShowcase, "Showcase"},
      {SceneId::kParticleViewer, "ParticleViewer"},
  };
  for (const auto& [id, name] : cases) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(navigation::name(id), name);
    EXPECT_EQ(navigation::find(name), id);
  }
  // Near misses: wrong case, a number with no such name and a trailing space. The lookup must
  // match exactly.
  for (const char* unknown : {"", "startupscene", "Phase_5", "StartupScene "})
    EXPECT_FALSE(navigation::find(unknown).has_value()) << unknown;
}

class NavigationTest : public gwtest::EngineTest {
 protected:
  void TearDown() override {
    navigation::add(kStandIn, {});
    gwtest::EngineTest::TearDown();
  }
  // A scene no other part of this program registers.
  static constexpr SceneId kStandIn = SceneId::kParticleViewer;
};

TEST_F(NavigationTest, GoBuildsTheSceneRunsBeforeAndChangesToIt) {
  gw::Scene* first = runScene();
  gw::Scene* built = nullptr;
  // The factory stores its result in built as it returns it, so the test can tell when it ran.
  navigation::add(kStandIn, [&] { return built = gw::Scene::create(); });
  EXPECT_TRUE(navigation::has(kStandIn));
  const std::vector<std::string> names = navigation::names();
  EXPECT_NE(std::find(names.begin(), names.end(), "ParticleViewer"), names.end());

  bool before_saw_built = false;
  EXPECT_TRUE(navigation::go(kStandIn, [&] { before_saw_built = built != nullptr; }));
  EXPECT_TRUE(before_saw_built);  // the scene is built first, so `before` may rely on it
  // go only requests the change; the old scene runs until the next step.
  EXPECT_EQ(gw::Director::get().runningScene(), first);
  step();
  EXPECT_EQ(gw::Director::get().runningScene(), built);
}

TEST_F(NavigationTest, AMissingSceneIsLoggedAndChangesNothing) {
  struct Case {
    const char* what;
    navigation::SceneFactory factory;
  };
  // An empty factory counts as not registered, while the other one runs and yields null. Both must
  // end the same way.
  const Case cases[] = {{"not registered", {}}, {"cannot be built", [] { return nullptr; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gw::Scene* first = runScene();
    navigation::add(kStandIn, c.factory);
    gw::LogCapture log;
    bool before_ran = false;
    EXPECT_FALSE(navigation::go(kStandIn, [&] { before_ran = true; }));
    EXPECT_FALSE(before_ran);
    // Counted before build is called below, so a line logged there cannot change the result.
    EXPECT_EQ(log.count("ERROR: scene ParticleViewer is not available"), 1);
    EXPECT_EQ(navigation::build(kStandIn), nullptr);
    step();
    EXPECT_EQ(gw::Director::get().runningScene(), first);
    // Each case starts its own first scene, so the director is cleared in between.
    gw::Director::get().reset();
  }
}

}  // namespace
