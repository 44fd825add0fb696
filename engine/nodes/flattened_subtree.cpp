#include "engine/nodes/flattened_subtree.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/node.h"
#include "engine/render/renderer.h"

namespace gw {

namespace {

// How far outside the view a picture reaches (pixels): a breathing or sliding layer brings no more of it into
// view than this; a run reaching further keeps its picture only while the node stays where it was.
constexpr float kViewMargin = 48;
// Largest side of a picture; bigger boxes are drawn directly.
constexpr int kMaxPictureSide = 4096;

/// Adds what the subtree draws from; false when it cannot be kept as a picture.
bool hashSubtree(const Node& node, DrawStateHash& hash) {
  hash.add(&node);
  hash.add(node.isVisible());
  if (!node.isVisible()) return true;
  hash.add(node.nodeToParentTransform());
  if (!node.hashDrawState(hash)) return false;
  hash.add(node.children().size());
  for (const Node* child : node.children())
    if (!hashSubtree(*child, hash)) return false;
  return true;
}

bool same(const AffineTransform& x, const AffineTransform& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

bool FlattenedSubtree::visit(Node& node, Renderer& renderer, const AffineTransform& parent) {
  pictures_drawn_ = 0;
  if (!renderer.drawsOnWindow()) return false;
  DrawStateHash view;
  view.add(renderer.targetSize());
  view.add(renderer.toTargetPixels({0, 0}));
  view.add(renderer.toTargetPixels({1, 1}));
  view.add(renderer.targetResets());
  const AffineTransform world = parent * node.nodeToParentTransform();
  const std::vector<Node*>& children = node.children();
  const size_t n = children.size();

  // A child may be kept when it is the same as in the last frame.
  std::vector<Seen> now(n);
  std::vector<char> keep(n, 0);
  for (size_t i = 0; i < n; ++i) {
    DrawStateHash hash = view;
    const bool keepable = hashSubtree(*children[i], hash);
    now[i] = {children[i], hash.value()};
    bool still = false;
    if (i < seen_.size() && seen_[i].child == children[i])
      still = seen_[i].state == now[i].state;
    else
      for (const Seen& s : seen_) still = still || (s.child == children[i] && s.state == now[i].state);
    keep[i] = keepable && still;
  }
  seen_ = std::move(now);

  auto walk = [&](size_t from, size_t to) {
    for (size_t k = from; k < to;) {
      if (!keep[k]) {
        children[k]->visit(renderer, world);
        ++k;
        continue;
      }
      size_t end = k;
      DrawStateHash key;
      for (; end < to && keep[end]; ++end) key.add(seen_[end].state);
      // One plain child gains nothing from a picture of itself.
      if (end - k >= 2 || !children[k]->children().empty())
        drawRun(renderer, world, children, k, end, key.value());
      else
        children[k]->visit(renderer, world);
      k = end;
    }
  };
  size_t split = 0;
  while (split < n && children[split]->zOrder() < 0) ++split;
  walk(0, split);
  node.draw(renderer, world);
  walk(split, n);

  std::erase_if(runs_, [](const Run& run) { return !run.used; });
  for (Run& run : runs_) run.used = false;
  return true;
}

void FlattenedSubtree::drawRun(Renderer& renderer, const AffineTransform& world,
                               const std::vector<Node*>& children, size_t first, size_t last, uint64_t key) {
  auto direct = [&] {
    for (size_t j = first; j < last; ++j) children[j]->visit(renderer, world);
  };
  auto found = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.key == key; });
  if (found == runs_.end()) {
    // Taken only where the node stands at its own size, unturned: drawn scaled later, the picture then picks
    // the texels its children would (taken at a scale, it would be resampled once more).
    if (world.a != 1 || world.d != 1 || world.b != 0 || world.c != 0) return direct();
    renderer.startMeasuring();
    direct();
    const SDL_FRect box = renderer.stopMeasuring();
    const double children_area = renderer.measuredArea();
    Run run;
    run.key = key;
    run.world = world;
    if (box.x <= box.w) {
      const Size view = renderer.targetSize();
      const float bx0 = std::max(box.x, -kViewMargin), by0 = std::max(box.y, -kViewMargin);
      const float bx1 = std::min(box.w, view.width + kViewMargin),
                  by1 = std::min(box.h, view.height + kViewMargin);
      run.clipped = bx0 > box.x || by0 > box.y || bx1 < box.w || by1 < box.h;
      run.x0 = int(std::floor(bx0)), run.y0 = int(std::floor(by0));
      run.x1 = int(std::ceil(bx1)), run.y1 = int(std::ceil(by1));
      const int w = std::max(run.x1 - run.x0, 1), h = std::max(run.y1 - run.y0, 1);
      run.x1 = run.x0 + w, run.y1 = run.y0 + h;
      // The picture fills its box where the view shows it: kept only where that is less than the children.
      const double shown =
          double(std::max(0.0f, std::min(float(run.x1), view.width) - std::max(float(run.x0), 0.0f))) *
          double(std::max(0.0f, std::min(float(run.y1), view.height) - std::max(float(run.y0), 0.0f)));
      run.direct = shown >= children_area || w > kMaxPictureSide || h > kMaxPictureSide;
      // Too many pictures taken this frame already: this one waits for a later frame.
      if (!run.direct && !renderer.takePictureBudget(children_area)) return direct();
      if (!run.direct) run.picture = Texture2D::createTarget(&renderer, w, h);
      if (!run.direct && (!run.picture || !run.picture->sdl())) return direct();
    }
    if (run.picture) {
      const Renderer::TargetScope into = Renderer::TargetScope::keepingMapping(
          renderer, {run.picture->sdl(), run.picture->width(), run.picture->height()},
          {float(run.x0), float(run.y0)});
      renderer.clear({0, 0, 0, 0});
      direct();
    }
    runs_.push_back(std::move(run));
    found = runs_.end() - 1;
  }
  Run& run = *found;
  run.used = true;
  // A picture cut at the view's margin shows only where it was taken.
  if (run.picture && run.clipped && !same(world, run.world)) {
    run.direct = true;
    run.picture.reset();
  }
  if (run.direct) return direct();
  if (!run.picture) return;  // nothing to draw
  ++pictures_drawn_;
  const float x0 = float(run.x0), y0 = float(run.y0), x1 = float(run.x1), y1 = float(run.y1);
  Vec2 corners[4] = {renderer.fromTargetPixels({x0, y1}), renderer.fromTargetPixels({x1, y1}),
                     renderer.fromTargetPixels({x0, y0}), renderer.fromTargetPixels({x1, y0})};
  // The node moved since the picture was taken: the picture moves with it.
  if (!same(world, run.world)) {
    const AffineTransform since = world * run.world.inverse();
    for (Vec2& corner : corners) corner = since.apply(corner);
  }
  renderer.drawQuad(run.picture.get(), BlendFunc::premultiplied(), corners, {0, 0, 1, 1},
                    {255, 255, 255, 255});
}

}  // namespace gw
