/*
 * Folds a subtree into one hash, each node before its children, stopping at the first refusal.
 */
#include "engine/nodes/draw_state.h"

#include "engine/nodes/node.h"

namespace gw {

bool hashSubtree(const Node& node, DrawStateHash& hash) {
  hash.add(&node);
  hash.add(node.isVisible());
  // Changes below a hidden node leave the hash alone.
  if (!node.isVisible()) return true;
  hash.add(node.nodeToParentTransform());
  if (!node.hashDrawState(hash)) return false;
  hash.add(node.children().size());
  for (const Node* child : node.children())
    if (!hashSubtree(*child, hash)) return false;
  return true;
}

}  // namespace gw
