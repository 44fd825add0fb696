/*
 * Turns a scene into a JSON object: a DumpSource child supplies name and state, and each direct
 * child writes its own node entry. A null scene still yields all four keys, with an empty name,
 * state and node list.
 */
#include "engine/platform/dump_source.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/scene.h"

namespace gw {

const DumpSource* findDumpSource(const Scene* scene) {
  if (!scene) return nullptr;
  // Only direct children are searched, so a source nested deeper is not found.
  for (const Node* child : scene->children())
    if (auto* source = dynamic_cast<const DumpSource*>(child)) return source;
  return nullptr;
}

void dumpScene(const Scene* scene, unsigned frame, nlohmann::json& out) {
  out = nlohmann::json::object();
  const DumpSource* source = findDumpSource(scene);
  out["scene"] = source ? source->sceneName() : scene ? scene->dumpName() : "";
  out["frame"] = frame;
  nlohmann::json state = nlohmann::json::object();
  if (source) source->dumpState(state);
  out["state"] = std::move(state);
  nlohmann::json nodes = nlohmann::json::array();
  if (scene) {
    for (const Node* child : scene->children()) {
      nlohmann::json node;
      child->dump(node);
      nodes.push_back(std::move(node));
    }
  }
  out["nodes"] = std::move(nodes);
}

}  // namespace gw
