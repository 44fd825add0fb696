// Scene names for `--scene NAME`: each scene registers its factory under its
// class name, the host looks the name up. Registration happens at static
// initialisation (GRINWELL_REGISTER_SCENE in the scene's .cpp); the host links
// the scene library whole so no registration is dropped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gw {
class Scene;
}

namespace grinwell {

/// Builds a new autoreleased scene (null on failure).
using SceneFactory = std::function<gw::Scene*()>;

class SceneRegistry {
 public:
  /// The process-wide registry.
  static SceneRegistry& get();
  /// Registers (or replaces) the factory of a scene name.
  void add(const std::string& name, SceneFactory factory);
  /// Whether the name is known.
  bool has(const std::string& name) const;
  /// Builds the named scene; null when the name is unknown or the scene fails to build.
  gw::Scene* create(const std::string& name) const;
  /// Every registered name, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, SceneFactory> factories_;
};

/// Registers at static initialisation; returns true.
bool registerScene(const char* name, SceneFactory factory);

}  // namespace grinwell

/// Registers a scene class by its name; Class::scene() builds it.
#define GRINWELL_REGISTER_SCENE(Class)                             \
  [[maybe_unused]] static const bool grinwell_registered_##Class = \
      ::grinwell::registerScene(#Class, &Class::scene)
