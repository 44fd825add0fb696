/*
 * Decides what a run starts with: the particle viewer when a particle file was given, otherwise
 * the scene named by the caller or the title scene. The named scene is checked before the start
 * sequence runs, so an unknown name, or one without a factory, ends the start before any music
 * plays.
 */
#include "app/game_application.h"

#include <optional>
#include <string>

#include "app/shell/host_settings.h"
#include "app/shell/navigation.h"
#include "app/shell/start_sequence.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"

namespace grinwell {

namespace {
std::string knownScenes() {
  std::string out;
  for (const std::string& name : navigation::names()) out += (out.empty() ? "" : ", ") + name;
  return out;
}
}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
  using navigation::SceneId;
  gw::Director& director = gw::Director::get();
  if (!hostSettings().particle_file.empty()) {
    start_sequence::setUpDesignSpace();
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(navigation::build(SceneId::kParticleViewer));
    return true;
  }
  // Becomes empty when find() knows no such name; a known name without a factory passes find() and
  // is stopped by has().
  std::optional<SceneId> first = SceneId::kStartupScene;
  if (!first_scene_.empty()) first = navigation::find(first_scene_);
  if (!first || !navigation::has(*first)) {
    gw::logError("unknown scene \"%s\" (known: %s)", first_scene_.c_str(), knownScenes().c_str());
    return false;
  }
  // The first scene is built inside the sequence, after the music has started.
  return start_sequence::run([&] { return navigation::build(*first); });
}

}  // namespace grinwell
