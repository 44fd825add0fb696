/*
 * Keeps one factory per SceneId and makes scene changes through that table. add() fills it; go()
 * calls build(), which runs the factory and, on success, queues pictures for the scenes that may
 * follow. The director replaces the running scene only once the new one exists, so a failed build
 * leaves the current scene in place.
 */
#include "app/shell/navigation.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"

namespace navigation {

namespace {

// Counted from the last enumerator, so kParticleViewer must stay last in SceneId: an id after it
// would index past both arrays.
constexpr size_t kScenes = static_cast<size_t>(SceneId::kParticleViewer) + 1;

// In the order of SceneId.
constexpr std::array<const char*, kScenes> kNames = {
    "StartupScene",  "CharacterScene", "Phase_1", "Phase_2",         "Phase_3",  "Phase_4",
    "LingoraPhase5", "Design",         "Gallery", "ToolkitShowcase", "Showcase", "ParticleViewer",
};

// A function-local static is created on first use, so add() also works when called during another
// file's static initialisation.
std::array<SceneFactory, kScenes>& factories() {
  static std::array<SceneFactory, kScenes> table;
  return table;
}

PicturesAhead& picturesAhead() {
  static PicturesAhead pictures;
  return pictures;
}

size_t indexOf(SceneId id) {
  return static_cast<size_t>(id);
}

}  // namespace

const char* name(SceneId id) {
  return kNames[indexOf(id)];
}

std::optional<SceneId> find(std::string_view wanted) {
  for (size_t i = 0; i < kScenes; ++i)
    if (wanted == kNames[i]) return static_cast<SceneId>(i);
  return std::nullopt;
}

void add(SceneId id, SceneFactory factory) {
  factories()[indexOf(id)] = std::move(factory);
}

bool has(SceneId id) {
  return static_cast<bool>(factories()[indexOf(id)]);
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (size_t i = 0; i < kScenes; ++i)
    if (factories()[i]) out.emplace_back(kNames[i]);
  std::sort(out.begin(), out.end());
  return out;
}

void setPicturesAhead(PicturesAhead pictures) {
  picturesAhead() = std::move(pictures);
}

void prefetchAfter(SceneId id, bool patientPicked) {
  // Without this check, a build before setPicturesAhead() would call an empty std::function, which
  // throws.
  if (picturesAhead()) gw::Director::get().textureCache().prefetch(picturesAhead()(id, patientPicked));
}

gw::Scene* build(SceneId id) {
  const SceneFactory& factory = factories()[indexOf(id)];
  gw::Scene* scene = factory ? factory() : nullptr;
  if (!scene) {
    gw::logError("scene %s is not available", name(id));
    return nullptr;
  }
  // After the scene's own pictures, which are decoded first, and once its first frames are out: the switch
  // and the frames taking the room's pictures do not share the cores with decoding the rooms after it.
  gw::Director::get().textureCache().holdBackgroundWork();
  prefetchAfter(id, false);
  return scene;
}

bool go(SceneId id, const std::function<void()>& before) {
  gw::Scene* next = build(id);
  if (!next) return false;
  // The new scene is already built here, so what before() changes cannot affect its construction.
  if (before) before();
  gw::Director::get().replaceScene(next);
  return true;
}

}  // namespace navigation
