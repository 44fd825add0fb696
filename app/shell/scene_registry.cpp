/*
 * Keeps scene factories in a map keyed by name, filled through registerScene(). The registry is
 * constructed on first use, so registrations made by static initialisers work in any order.
 */
#include "app/shell/scene_registry.h"

namespace grinwell {

SceneRegistry& SceneRegistry::get() {
  static SceneRegistry registry;
  return registry;
}

void SceneRegistry::add(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

bool SceneRegistry::has(const std::string& name) const {
  return factories_.count(name) > 0;
}

// An empty factory gives null here, although has() reports its name as known.
gw::Scene* SceneRegistry::create(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() || !it->second ? nullptr : it->second();
}

// The map iterates in key order, so the list needs no sort.
std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& entry : factories_) out.push_back(entry.first);
  return out;
}

bool registerScene(const char* name, SceneFactory factory) {
  SceneRegistry::get().add(name, std::move(factory));
  return true;
}

}  // namespace grinwell
