#include "host/host_application.h"

#include <string>

#include "app/shell/host_settings.h"
#include "app/shell/scene_registry.h"
#include "engine/base/log.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "host/particle_viewer.h"

namespace grinwell {

namespace {
constexpr const char* kTitleScene = "StartupScene";
constexpr const char* kShowcaseScene = "Showcase";

std::string knownScenes() {
  std::string out;
  for (const std::string& name : SceneRegistry::get().names()) out += (out.empty() ? "" : ", ") + name;
  return out;
}
}  // namespace

bool HostApplication::applicationDidFinishLaunching() {
  gw::Director& director = gw::Director::get();
  director.setDesignResolutionSize(768, 1024, gw::ResolutionPolicy::kShowAll);
  director.setProjection2D();
  director.setAnimationInterval(1.0 / 60);

  if (!hostSettings().particle_file.empty()) {
    director.runWithScene(createParticleViewer(hostSettings().particle_file, !hostSettings().headless));
    return true;
  }
  const SceneRegistry& registry = SceneRegistry::get();
  std::string name = first_scene_;
  if (name.empty()) name = registry.has(kTitleScene) ? kTitleScene : kShowcaseScene;
  if (!registry.has(name)) {
    gw::logError("unknown scene \"%s\" (known: %s)", name.c_str(), knownScenes().c_str());
    return false;
  }
  gw::Scene* scene = registry.create(name);
  if (!scene) {
    gw::logError("scene \"%s\" could not be built", name.c_str());
    return false;
  }
  director.runWithScene(scene);
  return true;
}

}  // namespace grinwell
