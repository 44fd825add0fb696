// Scene changes. Every scene the game can show has an id and a name (the name
// is what `--scene NAME` takes and what the dumps call the scene). The scene
// library says how each one is built when the host starts (registerScenes);
// every change of scene goes through go(), which logs a scene that cannot be
// built in one place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {
class Scene;
}

namespace navigation {

enum class SceneId {
  kStartupScene,
  kCharacterScene,
  kPhase1,
  kPhase2,
  kPhase3,
  kPhase4,
  kLingoraPhase5,
  kDesign,
  kToolkitShowcase,
  kShowcase,
  kParticleViewer,
};

/// Builds a new autoreleased scene (null on failure).
using SceneFactory = std::function<gw::Scene*()>;

/// The scene's name ("StartupScene", "Phase_1", ...).
const char* name(SceneId id);
/// The id a name stands for, registered or not; none for a name no scene has.
std::optional<SceneId> find(std::string_view name);

/// Registers (or replaces) how the scene is built.
void add(SceneId id, SceneFactory factory);
/// Whether the scene has a factory.
bool has(SceneId id);
/// The names of every registered scene, sorted.
std::vector<std::string> names();

/// Builds the scene; null, with "scene NAME is not available" logged, when it has no factory or cannot be
/// built.
gw::Scene* build(SceneId id);
/// Builds the scene and makes it the next one; `before` runs once it is built, just before the change. False
/// (logged as in build, `before` not run) when it cannot be built.
bool go(SceneId id, const std::function<void()>& before = {});

}  // namespace navigation
