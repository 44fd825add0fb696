// Draw state: one number for everything a subtree draws from, so a picture
// kept of it can tell whether it still shows what the subtree would draw.
// What counts is listed in flattened_subtree.h (each node type adds its own
// through Node::hashDrawState).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gw {

class Node;

/// FNV-1a over the values a node draws from.
class DrawStateHash {
 public:
  template <class T>
  void add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

/// Adds what the node and its subtree draw from; false when something in it cannot be kept as a picture.
bool hashSubtree(const Node& node, DrawStateHash& hash);

}  // namespace gw
