// Empty stand-ins for the treatment scenes that are not built yet, so the
// flow of scenes can be played end to end. Each real scene removes its line.
#include <nlohmann/json.hpp>

#include "app/shell/globals.h"
#include "app/shell/scene_registry.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/platform/dump_source.h"

namespace {

class PlaceholderPhase : public gw::Layer, public gw::DumpSource {
 public:
  explicit PlaceholderPhase(const char* name) : name_(name) {}
  const char* sceneName() const override { return name_; }
  void dumpState(nlohmann::json& state) const override {
    state["Which_Character"] = Which_Character;
    state["music"] = music;
  }

 private:
  const char* name_;
};

template <const char* Name>
gw::Scene* placeholderScene() {
  gw::Scene* scene = gw::Scene::create();
  if (auto* layer = gw::makeAutoreleased<PlaceholderPhase>(Name)) scene->addChild(layer);
  return scene;
}

constexpr char kPhase3[] = "Phase_3";
[[maybe_unused]] const bool registered_phase_3 = grinwell::registerScene(kPhase3, &placeholderScene<kPhase3>);

}  // namespace
