// Stand-ins for the treatment scenes that are not built yet, so the flow of
// scenes can be played end to end: the clinic room with a short note, and a
// tap or the back key returns to the title. Each real scene removes its line.
#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "app/shell/scene_registry.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"

namespace {

constexpr const char* kTitleScene = "StartupScene";

class PlaceholderPhase : public gw::Layer, public gw::DumpSource {
 public:
  explicit PlaceholderPhase(const char* name) : name_(name) {}

  bool init() override {
    if (!Layer::init()) return false;
    gw::Vec2 centre = design::position(384, 512);
    if (gw::Sprite* room = gw::Sprite::create("MARVO_BG_IPAD.png")) {
      room->setPosition(centre);
      room->setScale(design::stretchX(), design::stretchY());
      addChild(room);
    }
    gw::Label* note =
        gw::Label::create("This room is still being built.\nTap to go back to the start.", "cartoon_regular",
                          40 * design::uniform(), 600 * design::uniform(), gw::TextAlignment::kCenter);
    note->setColor({60, 40, 90});
    note->setPosition(centre);
    addChild(note);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
  }

  void touchesEnded(const gw::TouchSet&) override { leave(); }
  void keyBackClicked() override { leave(); }

  const char* sceneName() const override { return name_; }
  void dumpState(nlohmann::json& state) const override {
    state["Which_Character"] = Which_Character;
    state["music"] = music;
  }

 private:
  void leave() {
    if (leaving_) return;
    gw::Scene* title = grinwell::SceneRegistry::get().create(kTitleScene);
    if (!title) {
      gw::logError("scene %s is not available", kTitleScene);
      return;
    }
    leaving_ = true;
    gw::Director::get().replaceScene(title);
  }

  const char* name_;
  bool leaving_ = false;
};

template <const char* Name>
gw::Scene* placeholderScene() {
  gw::Scene* scene = gw::Scene::create();
  auto* layer = gw::makeAutoreleased<PlaceholderPhase>(Name);
  if (!layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

constexpr char kPhase4[] = "Phase_4";
[[maybe_unused]] const bool registered_phase_4 = grinwell::registerScene(kPhase4, &placeholderScene<kPhase4>);

}  // namespace
