/*
 * Picks what a desktop run shows first and hands it to the director. A particle file in the host
 * settings wins: that branch sets the design space and frame interval itself and uses neither the
 * scene registry nor start_sequence::run. Otherwise the scene name is settled and checked against
 * the registry first, and the start sequence gets a callback that builds the scene.
 */
#include "host/host_application.h"

#include <string>

#include "app/shell/host_settings.h"
#include "app/shell/scene_registry.h"
#include "app/shell/start_sequence.h"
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
  if (!hostSettings().particle_file.empty()) {
    start_sequence::setUpDesignSpace();
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(createParticleViewer(hostSettings().particle_file, !hostSettings().headless));
    return true;
  }
  const SceneRegistry& registry = SceneRegistry::get();
  std::string name = first_scene_;
  // The fallback name goes through the same check below, so the showcase must be registered too.
  if (name.empty()) name = registry.has(kTitleScene) ? kTitleScene : kShowcaseScene;
  if (!registry.has(name)) {
    gw::logError("unknown scene \"%s\" (known: %s)", name.c_str(), knownScenes().c_str());
    return false;
  }
  // The first scene is built inside the sequence, after the music has started.
  if (!start_sequence::run([&] { return registry.create(name); })) {
    gw::logError("scene \"%s\" could not be built", name.c_str());
    return false;
  }
  return true;
}

}  // namespace grinwell
