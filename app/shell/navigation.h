// Scene changes. Every scene the game can show has an id and a name (the name
// is what `--scene NAME` takes and what the dumps call the scene). The scene
// library says how each one is built when the host starts (registerScenes);
// every change of scene goes through go(), which logs a scene that cannot be
// built in one place, and has the pictures of the scenes that may come next
// decoded while the new one runs.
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
  kGallery,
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

/// The pictures worth decoding ahead once a scene is built: those of the scenes that may follow it.
/// patientPicked is false while the scene may still be the one where the patient is picked.
using PicturesAhead = std::function<std::vector<std::string>(SceneId built, bool patientPicked)>;
/// Sets the pictures build() has decoded ahead (none until set).
void setPicturesAhead(PicturesAhead pictures);
/// Has the pictures of the scenes after `id` decoded ahead, in place of those asked for before. build() does
/// it for every scene it builds; the scene where the patient is picked asks again once one is.
void prefetchAfter(SceneId id, bool patientPicked);

/// Builds the scene (then prefetchAfter); null, with "scene NAME is not available" logged, when it has no
/// factory or cannot be built.
gw::Scene* build(SceneId id);
/// Builds the scene and makes it the next one; `before` runs once it is built, just before the change. False
/// (logged as in build, `before` not run) when it cannot be built.
bool go(SceneId id, const std::function<void()>& before = {});

}  // namespace navigation
