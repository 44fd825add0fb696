/*
 * Checks the JSON written for a scene: its name, frame number, state and list of nodes. A layer
 * that is also a DumpSource supplies the name and state; without one the scene's own dump name and
 * an empty object stand in.
 */
#include "engine/platform/dump_source.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "support/engine_fixture.h"

namespace {

class GameLayer : public gw::Layer, public gw::DumpSource {
 public:
  const char* sceneName() const override { return "Phase_9"; }
  void dumpState(nlohmann::json& state) const override { state["treatmentStep"] = 3; }
};

class DumpSourceTest : public gwtest::EngineTest {};

TEST_F(DumpSourceTest, TheGameLayerNamesTheSceneAndGivesItsState) {
  gw::Scene* scene = gw::Scene::create();
  gw::Node* plain = gw::Node::create();
  plain->setTag(5);
  // Order -1 sorts the plain node first, so it is nodes[0] below.
  scene->addChild(plain, -1);
  scene->addChild(gw::makeAutoreleased<GameLayer>());
  nlohmann::json dump;
  gw::dumpScene(scene, 42, dump);
  EXPECT_EQ(dump["scene"], "Phase_9");
  EXPECT_EQ(dump["frame"], 42);
  EXPECT_EQ(dump["state"], nlohmann::json({{"treatmentStep", 3}}));
  ASSERT_EQ(dump["nodes"].size(), 2u);
  EXPECT_EQ(dump["nodes"][0]["tag"], 5);
  // The kind is the engine's class, not the test's own subclass.
  EXPECT_EQ(dump["nodes"][1]["kind"], "Layer");
}

TEST_F(DumpSourceTest, WithoutAGameLayerTheSceneNameAndAnEmptyState) {
  gw::Scene* scene = gw::Scene::create();
  scene->setDumpName("Custom");
  nlohmann::json dump;
  gw::dumpScene(scene, 0, dump);
  EXPECT_EQ(dump["scene"], "Custom");
  EXPECT_TRUE(dump["state"].is_object());
  EXPECT_TRUE(dump["state"].empty());
  EXPECT_TRUE(dump["nodes"].is_array());
  // The same JSON object is reused, so a null scene has to overwrite "Custom".
  gw::dumpScene(nullptr, 1, dump);
  EXPECT_EQ(dump["scene"], "");
}

}  // namespace
