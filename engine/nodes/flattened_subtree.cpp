#include "engine/nodes/flattened_subtree.h"

#include <cmath>

#include "engine/nodes/node.h"
#include "engine/render/renderer.h"

namespace gw {

namespace {

/// Adds what the subtree draws from; false when it cannot be kept as a picture. The root's own transform is
/// left out: the picture follows it.
bool hashSubtree(const Node& node, DrawStateHash& hash, bool root) {
  hash.add(&node);
  hash.add(node.isVisible());
  if (!node.isVisible()) return true;
  if (!root) hash.add(node.nodeToParentTransform());
  if (!node.hashDrawState(hash)) return false;
  hash.add(node.children().size());
  for (const Node* child : node.children())
    if (!hashSubtree(*child, hash, false)) return false;
  return true;
}

bool same(const AffineTransform& x, const AffineTransform& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

bool FlattenedSubtree::visit(Node& node, Renderer& renderer, const AffineTransform& parent) {
  drew_picture_ = false;
  if (!renderer.drawsOnWindow()) return false;
  DrawStateHash hash;
  hash.add(renderer.targetSize());
  hash.add(renderer.toTargetPixels({0, 0}));
  hash.add(renderer.toTargetPixels({1, 1}));
  hash.add(renderer.targetResets());
  if (!hashSubtree(node, hash, true)) {
    // Not a subtree to keep: its picture goes.
    seen_ = 0;
    has_picture_ = false;
    picture_.reset();
    return false;
  }
  const uint64_t state = hash.value();
  const bool steady = state == seen_;
  seen_ = state;
  const AffineTransform world = parent * node.nodeToParentTransform();
  if (!has_picture_ || captured_ != state) {
    if (!steady || !capture(node, renderer, parent, world)) return false;
  }
  drew_picture_ = true;
  if (box_x0_ >= box_x1_ || box_y0_ >= box_y1_) return true;
  const float x0 = float(box_x0_), y0 = float(box_y0_), x1 = float(box_x1_), y1 = float(box_y1_);
  Vec2 corners[4] = {renderer.fromTargetPixels({x0, y1}), renderer.fromTargetPixels({x1, y1}),
                     renderer.fromTargetPixels({x0, y0}), renderer.fromTargetPixels({x1, y0})};
  // The node moved since the picture was taken: the picture moves with it.
  if (!same(world, captured_world_)) {
    const AffineTransform since = world * captured_world_.inverse();
    for (Vec2& corner : corners) corner = since.apply(corner);
  }
  const float w = float(picture_->width()), h = float(picture_->height());
  const Rect uv{x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h};
  renderer.drawQuad(picture_.get(), BlendFunc::premultiplied(), corners, uv, {255, 255, 255, 255});
  return true;
}

bool FlattenedSubtree::capture(Node& node, Renderer& renderer, const AffineTransform& parent,
                               const AffineTransform& world) {
  const Size view = renderer.targetSize();
  const int w = int(std::lround(view.width)), h = int(std::lround(view.height));
  if (w <= 0 || h <= 0 || (world.a * world.d - world.b * world.c) == 0) return false;
  if (!picture_ || picture_->width() != w || picture_->height() != h) {
    picture_ = Texture2D::createTarget(&renderer, w, h);
    if (!picture_ || !picture_->sdl()) {
      picture_.reset();
      has_picture_ = false;
      return false;
    }
  }
  renderer.pushTargetKeepingMapping({picture_->sdl(), w, h});
  renderer.clear({0, 0, 0, 0});
  renderer.startBounds();
  node.visitDirectly(renderer, parent);
  const SDL_FRect box = renderer.takeBounds();
  renderer.popTarget();
  box_x0_ = std::max(0, int(std::floor(box.x)));
  box_y0_ = std::max(0, int(std::floor(box.y)));
  box_x1_ = std::min(w, int(std::ceil(box.w)));
  box_y1_ = std::min(h, int(std::ceil(box.h)));
  captured_ = seen_;
  captured_world_ = world;
  has_picture_ = true;
  return true;
}

}  // namespace gw
