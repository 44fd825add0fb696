#include "host/showcase/showcase.h"

#include <nlohmann/json.hpp>

#include "app/shell/scene_registry.h"
#include "engine/input/touch.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/platform/dump_source.h"

namespace grinwell {

namespace {

class ShowcaseLayer : public gw::Layer, public gw::DumpSource {
 public:
  static gw::Scene* scene() {
    gw::Scene* scene = gw::Scene::create();
    if (auto* layer = gw::makeAutoreleased<ShowcaseLayer>()) scene->addChild(layer);
    return scene;
  }

  bool init() override {
    if (!gw::Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
  }

  const char* kindName() const override { return "ShowcaseLayer"; }
  const char* sceneName() const override { return "Showcase"; }
  void dumpState(nlohmann::json& state) const override {
    state["touches"] = touches_;
    state["backKeys"] = back_keys_;
    state["lastTouch"] = {last_.x, last_.y};
  }

  void touchesBegan(const gw::TouchSet& touches) override {
    touches_ += static_cast<int>(touches.size());
    if (!touches.empty()) last_ = touches.back()->location();
  }
  void keyBackClicked() override { ++back_keys_; }

 private:
  int touches_ = 0;
  int back_keys_ = 0;
  gw::Vec2 last_;
};

}  // namespace

void registerShowcase() {
  SceneRegistry::get().add("Showcase", &ShowcaseLayer::scene);
}

}  // namespace grinwell
