// Flattened subtree: a node's subtree kept as one picture.
//
// A node flattened with Node::setFlattened(true) draws its whole subtree once
// into a picture the size of the window's view, at the node's world transform
// of that moment, and from then on draws only that picture, as one quad over
// the box the subtree covered, moved by however the node's own transform has
// changed since (a layer that breathes, slides or turns is resampled, not
// drawn again).
//
// The picture is drawn again when anything the subtree draws from changes:
// a transform below the node, visibility, colour, opacity, content size, the
// children or their order, a sprite's texture, rectangle, flips or pixels
// (Texture2D::version), a label's text, the view's size. A frame in which
// something changed draws the subtree directly instead, so a subtree that
// changes every frame costs nothing more than before; the picture is taken
// on the first frame that sees no change. Subtrees that cannot be kept are
// always drawn directly: one with a particle system, a picture still
// loading, or a blend other than the normal premultiplied one (the picture
// would blend them once more). Only frames drawn on the window are
// flattened; into render targets the subtree draws as usual.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture2d.h"

namespace gw {

class Node;
class Renderer;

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

class FlattenedSubtree {
 public:
  /// Draws node's subtree as its kept picture; false when the caller must draw it directly this frame.
  bool visit(Node& node, Renderer& renderer, const AffineTransform& parent);
  /// Whether the last visit drew the kept picture (tests).
  bool drewPicture() const { return drew_picture_; }

 private:
  bool capture(Node& node, Renderer& renderer, const AffineTransform& parent, const AffineTransform& world);

  RefPtr<Texture2D> picture_;
  uint64_t seen_ = 0;      // the state of the last frame
  uint64_t captured_ = 0;  // the state the picture shows
  bool has_picture_ = false;
  bool drew_picture_ = false;
  AffineTransform captured_world_;
  int box_x0_ = 0, box_y0_ = 0, box_x1_ = 0, box_y1_ = 0;  // what the picture holds, target pixels
};

}  // namespace gw
