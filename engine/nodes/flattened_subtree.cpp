#include "engine/nodes/flattened_subtree.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/node.h"
#include "engine/render/renderer.h"

namespace gw {

namespace {

// How far outside the view a picture reaches (pixels): a breathing layer (a few pixels at the view's edges)
// brings no more of it into view; a run reaching further keeps its picture only while what was cut stays
// out of view.
constexpr float kViewMargin = 16;
// Largest side of a picture; bigger boxes are drawn directly.
constexpr int kMaxPictureSide = 4096;
// How far the node's scale may stand from the one a picture was taken at for the picture to be drawn: a
// breathing layer stays within it, a layer zoomed further is drawn directly.
constexpr float kScaleSlack = 0.02f;
// Frames a run's picture outlives its last use: a child that changes for a moment (an eye that blinks)
// splits its run, and the whole run's picture is back when it ends.
constexpr int kUnusedFramesKept = 150;

// Rows of the picture's bands: each band is drawn only across the columns its children reach in those rows.
constexpr int kBandRows = 32;
// How far (pixels) a band reaches past its children's quads, so a resampled edge reads clear texels only.
constexpr float kBandMargin = 2;

/// The picture's bands {x0, y0, x1, y1} in its own pixels (w × h, its pixel (0, 0) on the view's (x0, y0)):
/// per kBandRows rows the columns of the boxes in them, bands of the same columns joined.
std::vector<SDL_Rect> bandsOf(const std::vector<SDL_FRect>& boxes, int x0, int y0, int w, int h) {
  const int count = (h + kBandRows - 1) / kBandRows;
  std::vector<float> lo(size_t(count), 1e30f), hi(size_t(count), -1e30f);
  for (const SDL_FRect& box : boxes) {
    if (!(box.w >= box.x) || !(box.h >= box.y)) continue;
    const float top = box.y - float(y0) - kBandMargin, bottom = box.h - float(y0) + kBandMargin;
    const int first = std::clamp(int(std::floor(top / kBandRows)), 0, count - 1);
    const int last = std::clamp(int(std::ceil(bottom / kBandRows)) - 1, 0, count - 1);
    for (int k = first; k <= last; ++k) {
      lo[size_t(k)] = std::min(lo[size_t(k)], box.x - float(x0) - kBandMargin);
      hi[size_t(k)] = std::max(hi[size_t(k)], box.w - float(x0) + kBandMargin);
    }
  }
  std::vector<SDL_Rect> bands;  // x, y, w, h hold x0, y0, x1, y1
  for (int k = 0; k < count; ++k) {
    if (lo[size_t(k)] > hi[size_t(k)]) continue;
    const int bx0 = std::clamp(int(std::floor(lo[size_t(k)])), 0, w);
    const int bx1 = std::clamp(int(std::ceil(hi[size_t(k)])), 0, w);
    const int by0 = k * kBandRows, by1 = std::min(h, by0 + kBandRows);
    if (bx1 <= bx0) continue;
    if (!bands.empty() && bands.back().h == by0 && bands.back().x == bx0 && bands.back().w == bx1)
      bands.back().h = by1;
    else
      bands.push_back({bx0, by0, bx1, by1});
  }
  return bands;
}

/// Whether the transform scales within kScaleSlack of `taken` (turned or not).
bool scalesNear(const AffineTransform& t, const AffineTransform& taken) {
  const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
  const float tx = std::hypot(taken.a, taken.b), ty = std::hypot(taken.c, taken.d);
  return std::fabs(sx - tx) <= kScaleSlack * tx && std::fabs(sy - ty) <= kScaleSlack * ty;
}

bool same(const AffineTransform& x, const AffineTransform& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

bool FlattenedSubtree::visit(Node& node, Renderer& renderer, const AffineTransform& parent) {
  pictures_drawn_ = 0;
  // A frame read back shows the subtree itself: what a screenshot holds does not depend on which frames
  // were drawn before it (a moved picture is resampled).
  if (!renderer.drawsOnWindow() || renderer.frameIsReadBack()) return false;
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
    const Seen* last = i < seen_.size() && seen_[i].child == children[i] ? &seen_[i] : nullptr;
    for (size_t j = 0; !last && j < seen_.size(); ++j)
      if (seen_[j].child == children[i]) last = &seen_[j];
    if (last) {
      const bool same_state = last->state == now[i].state;
      now[i].still_frames = same_state ? last->still_frames + 1 : 0;
      now[i].changed = last->changed || !same_state;
    }
    keep[i] = keepable && now[i].still_frames >= (now[i].changed ? kStillFramesAfterChange : 1);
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

  // Unused pictures are kept kUnusedFramesKept frames, and at most a view's worth of pixels of them, the most
  // recently used first.
  std::vector<Run*>& unused = unused_;
  unused.clear();
  for (Run& run : runs_) {
    run.unused_frames = run.used ? 0 : run.unused_frames + 1;
    if (run.unused_frames > 0 && run.unused_frames <= kUnusedFramesKept && run.picture)
      unused.push_back(&run);
  }
  if (!unused.empty()) {
    std::sort(unused.begin(), unused.end(),
              [](const Run* a, const Run* b) { return a->unused_frames < b->unused_frames; });
    const Size target = renderer.targetSize();
    double kept_pixels = 0;
    for (Run* run : unused) {
      kept_pixels += double(run->picture->width()) * run->picture->height();
      if (kept_pixels > double(target.width) * target.height) run->unused_frames = kUnusedFramesKept + 1;
    }
  }
  std::erase_if(runs_, [](const Run& run) { return run.unused_frames > kUnusedFramesKept; });
  for (Run& run : runs_) run.used = false;
  return true;
}

bool FlattenedSubtree::cutStaysOut(const Renderer& renderer, const AffineTransform& world, const Run& run) {
  // Where the view's corners were, in the target, before the node moved: all within what the picture holds.
  const AffineTransform back = run.world * world.inverse();
  const Size view = renderer.targetSize();
  for (Vec2 corner : {Vec2{0, 0}, Vec2{view.width, 0}, Vec2{0, view.height}, Vec2{view.width, view.height}}) {
    const Vec2 was = renderer.toTargetPixels(back.apply(renderer.fromTargetPixels(corner)));
    if (was.x < run.whole.x || was.y < run.whole.y || was.x > run.whole.w || was.y > run.whole.h)
      return false;
  }
  return true;
}

void FlattenedSubtree::drawRun(Renderer& renderer, const AffineTransform& world,
                               const std::vector<Node*>& children, size_t first, size_t last, uint64_t key) {
  auto direct = [&] {
    for (size_t j = first; j < last; ++j) children[j]->visit(renderer, world);
  };
  auto found = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.key == key; });
  // A picture drawn much larger or smaller than it was taken would show its resampling.
  if (found != runs_.end() && found->picture && !scalesNear(world, found->world)) {
    runs_.erase(found);
    found = runs_.end();
  }
  if (found == runs_.end()) {
    // Taken only where the node stands at its own size, unturned: a picture taken at another scale and
    // resampled to the next one misses the children's own pixels along their edges.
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
      // A pixel reads texels up to one away: the cut edge's own pixels do not count as whole.
      run.whole = {bx0 > box.x ? bx0 + 2 : -1e30f, by0 > box.y ? by0 + 2 : -1e30f,
                   bx1 < box.w ? bx1 - 2 : 1e30f, by1 < box.h ? by1 - 2 : 1e30f};
      run.x0 = int(std::floor(bx0)), run.y0 = int(std::floor(by0));
      run.x1 = int(std::ceil(bx1)), run.y1 = int(std::ceil(by1));
      const int w = std::max(run.x1 - run.x0, 1), h = std::max(run.y1 - run.y0, 1);
      run.x1 = run.x0 + w, run.y1 = run.y0 + h;
      // The picture fills its bands where the view shows them: kept only where that is less than the
      // children.
      run.bands = bandsOf(renderer.measuredBoxes(), run.x0, run.y0, w, h);
      double shown = 0;
      for (const SDL_Rect& b : run.bands)
        shown += double(std::max(
                     0.0f, std::min(float(run.x0 + b.w), view.width) - std::max(float(run.x0 + b.x), 0.0f))) *
                 double(std::max(
                     0.0f, std::min(float(run.y0 + b.h), view.height) - std::max(float(run.y0 + b.y), 0.0f)));
      run.direct = shown >= children_area || w > kMaxPictureSide || h > kMaxPictureSide;
      // Too many pictures taken this frame already: this one waits for a later frame.
      if (!run.direct && !renderer.takePictureBudget(children_area)) return direct();
      if (!run.direct) run.picture = Texture2D::createTarget(&renderer, w, h);
      if (!run.direct && (!run.picture || !run.picture->sdl())) return direct();
      // What one child draws fully opaque stays so under whatever the others draw over it.
      if (run.picture) {
        std::vector<OpaqueRect> opaque;
        for (const SDL_FRect& cover : renderer.measuredCovers()) {
          const OpaqueRect rect{std::clamp(int(std::ceil(cover.x)) - run.x0, 0, w),
                                std::clamp(int(std::ceil(cover.y)) - run.y0, 0, h),
                                std::clamp(int(std::floor(cover.w)) - run.x0, 0, w),
                                std::clamp(int(std::floor(cover.h)) - run.y0, 0, h)};
          if (!rect.empty()) opaque.push_back(rect);
        }
        if (!opaque.empty()) {
          run.picture->setOpaqueInterior(opaque.front());
          opaque.erase(opaque.begin());
          run.picture->setMoreOpaqueRects(std::move(opaque));
        }
      }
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
  // A picture cut at the view's margin shows only while what was cut stays out of view.
  if (run.picture && run.clipped && !same(world, run.world) && !cutStaysOut(renderer, world, run))
    return direct();
  if (run.direct) return direct();
  if (!run.picture) return;  // nothing to draw
  ++pictures_drawn_;
  const bool moved = !same(world, run.world);
  const AffineTransform since = moved ? world * run.world.inverse() : AffineTransform::identity();
  const float w = float(run.picture->width()), h = float(run.picture->height());
  for (const SDL_Rect& b : run.bands) {
    const float x0 = float(run.x0 + b.x), y0 = float(run.y0 + b.y), x1 = float(run.x0 + b.w),
                y1 = float(run.y0 + b.h);
    Vec2 corners[4] = {renderer.fromTargetPixels({x0, y1}), renderer.fromTargetPixels({x1, y1}),
                       renderer.fromTargetPixels({x0, y0}), renderer.fromTargetPixels({x1, y0})};
    // The node moved since the picture was taken: the picture moves with it.
    if (moved)
      for (Vec2& corner : corners) corner = since.apply(corner);
    const Rect uv{float(b.x) / w, float(b.y) / h, float(b.w - b.x) / w, float(b.h - b.y) / h};
    renderer.drawQuad(run.picture.get(), BlendFunc::premultiplied(), corners, uv, {255, 255, 255, 255});
  }
}

}  // namespace gw
