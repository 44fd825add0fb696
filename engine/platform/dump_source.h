// How a running scene shows up in a dump: the first child of the scene that
// implements DumpSource (the scene's game layer) names the scene class and
// writes its state members; without one the scene's dumpName() is used and the
// state is empty.
//
// Dump format: {"scene": name, "frame": N, "state": {...}, "nodes": [children]}.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gw {

class Scene;

class DumpSource {
 public:
  virtual ~DumpSource() = default;
  /// Class name of the scene ("Phase_1", "StartupScene", ...).
  virtual const char* sceneName() const = 0;
  /// Writes the scene's state members into state (an object), by their own names.
  virtual void dumpState(nlohmann::json& state) const = 0;
};

/// The scene's dump source (its first child that is one), or null.
const DumpSource* findDumpSource(const Scene* scene);
/// Writes the dump of scene at the given frame number into out.
void dumpScene(const Scene* scene, unsigned frame, nlohmann::json& out);

}  // namespace gw
