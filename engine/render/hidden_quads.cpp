#include "engine/render/hidden_quads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture2d.h"

namespace gw {
namespace {

// The rasteriser snaps vertices to a fraction of a pixel, and interpolated texture coordinates are a little
// off: a hidden quad keeps this far inside its cover.
constexpr float kMarginPixels = 0.05f;
// Covers looked at for each quad (the largest of those drawn after it).
constexpr size_t kMostCovers = 48;
// Covers smaller than this (pixels) are not looked at.
constexpr double kLeastCover = 256;

/// Twice the cover's area, signed by the order of its corners.
double signedTwiceArea(const Cover& cover) {
  double twice = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& a = cover.corners[i];
    const SDL_FPoint& b = cover.corners[(i + 1) % 4];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return twice;
}

}  // namespace

bool findCover(const SDL_FPoint p[4], float u0, float v0, float u1, float v1, int tex_w, int tex_h,
               const OpaqueRect& opaque, uint8_t alpha, const BlendFunc& blend, Cover& out) {
  if (alpha != 255 || opaque.empty() || tex_w <= 0 || tex_h <= 0) return false;
  if (blend.dst != kOneMinusSrcAlpha || (blend.src != kOne && blend.src != kSrcAlpha)) return false;
  if (!(u1 > u0) || !(v1 > v0)) return false;
  // Only a parallelogram maps texture coordinates linearly over both of its triangles.
  if (std::fabs(p[0].x + p[3].x - p[1].x - p[2].x) > 0.01f ||
      std::fabs(p[0].y + p[3].y - p[1].y - p[2].y) > 0.01f)
    return false;
  // Texel space: a bilinear sample at t reads the texels around t ± 0.5.
  const float su0 = u0 * float(tex_w), su1 = u1 * float(tex_w);
  const float sv0 = v0 * float(tex_h), sv1 = v1 * float(tex_h);
  const float tx0 = std::max(float(opaque.x0) + 0.5f, su0), tx1 = std::min(float(opaque.x1) - 0.5f, su1);
  const float ty0 = std::max(float(opaque.y0) + 0.5f, sv0), ty1 = std::min(float(opaque.y1) - 0.5f, sv1);
  if (!(tx1 > tx0) || !(ty1 > ty0)) return false;
  const float fx0 = (tx0 - su0) / (su1 - su0), fx1 = (tx1 - su0) / (su1 - su0);
  const float fy0 = (ty0 - sv0) / (sv1 - sv0), fy1 = (ty1 - sv0) / (sv1 - sv0);
  // p[2] is (u0, v0), p[3] (u1, v0), p[0] (u0, v1).
  const SDL_FPoint ax{p[3].x - p[2].x, p[3].y - p[2].y}, ay{p[0].x - p[2].x, p[0].y - p[2].y};
  auto at = [&](float fx, float fy) {
    return SDL_FPoint{p[2].x + fx * ax.x + fy * ay.x, p[2].y + fx * ax.y + fy * ay.y};
  };
  out.corners[0] = at(fx0, fy0);
  out.corners[1] = at(fx1, fy0);
  out.corners[2] = at(fx1, fy1);
  out.corners[3] = at(fx0, fy1);
  return true;
}

bool coverAsRect(const Cover& cover, SDL_FRect& out) {
  const SDL_FPoint* c = cover.corners;
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int k = 1; k < 4; ++k) {
    x0 = std::min(x0, c[k].x), x1 = std::max(x1, c[k].x);
    y0 = std::min(y0, c[k].y), y1 = std::max(y1, c[k].y);
  }
  // Level: every corner lies on two of the box's sides.
  for (int k = 0; k < 4; ++k)
    if ((c[k].x != x0 && c[k].x != x1) || (c[k].y != y0 && c[k].y != y1)) return false;
  out = {x0, y0, x1, y1};
  return x1 > x0 && y1 > y0;
}

bool joinBands(SDL_FRect& into, const SDL_FRect& r) {
  auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
  if (!near(into.x, r.x) || !near(into.w, r.w) || !(near(into.y, r.h) || near(into.h, r.y))) return false;
  into.y = std::min(into.y, r.y), into.h = std::max(into.h, r.h);
  return true;
}

bool coverHides(const Cover& cover, const SDL_FPoint corners[4]) {
  const SDL_FPoint* c = cover.corners;
  const double twice_area = signedTwiceArea(cover);
  if (twice_area == 0) return false;
  const double orientation = twice_area > 0 ? 1 : -1;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& a = c[i];
    const SDL_FPoint& b = c[(i + 1) % 4];
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    const double length = std::sqrt(ex * ex + ey * ey);
    if (length == 0) return false;
    for (int k = 0; k < 4; ++k) {
      const double side =
          (ex * (double(corners[k].y) - a.y) - ey * (double(corners[k].x) - a.x)) * orientation;
      if (side < kMarginPixels * length) return false;
    }
  }
  return true;
}

bool quadIsSolid(float u0, float v0, float u1, float v1, int tex_w, int tex_h, const OpaqueRect& opaque,
                 uint8_t alpha, const BlendFunc& blend) {
  if (alpha != 255 || opaque.empty() || tex_w <= 0 || tex_h <= 0) return false;
  if (blend.dst != kOneMinusSrcAlpha || (blend.src != kOne && blend.src != kSrcAlpha)) return false;
  // Bilinear samples reach half a texel out, except at the texture's edges, which are clamped.
  auto low = [](int edge) { return edge == 0 ? 0.0f : float(edge) + 0.5f; };
  auto high = [](int edge, int size) { return edge == size ? float(size) : float(edge) - 0.5f; };
  return u0 * float(tex_w) >= low(opaque.x0) && u1 * float(tex_w) <= high(opaque.x1, tex_w) &&
         v0 * float(tex_h) >= low(opaque.y0) && v1 * float(tex_h) <= high(opaque.y1, tex_h) && u1 > u0 &&
         v1 > v0;
}

void HiddenQuads::noteQuad(double area, const Cover* cover, bool solid) {
  open_solid_ = open_solid_ && solid;
  if (cover) {
    open_covers_.push_back(*cover);
    open_cover_quads_.push_back(int(open_areas_.size()));
  }
  open_areas_.push_back(area);
}

void HiddenQuads::noteMoreCover(const Cover& cover) {
  if (open_areas_.empty()) return;
  open_covers_.push_back(cover);
  open_cover_quads_.push_back(int(open_areas_.size()) - 1);
}

void HiddenQuads::close(Texture2D* texture, const BlendFunc& blend, std::vector<SDL_Vertex>& vertices,
                        std::vector<int>& indices, bool quads_only) {
  if (held_ == batches_.size()) batches_.emplace_back();
  const size_t index = held_++;
  Batch& batch = batches_[index];
  batch.texture = texture;
  batch.blend = blend;
  batch.vertices.swap(vertices);
  batch.indices.swap(indices);
  vertices.clear();
  indices.clear();
  batch.opaque = false;
  batch.areas.clear();
  batch.quads_only = quads_only && batch.vertices.size() == open_areas_.size() * 4 &&
                     batch.indices.size() == open_areas_.size() * 6;
  if (batch.quads_only) {
    batch.opaque = open_solid_ && !open_areas_.empty();
    batch.areas.swap(open_areas_);
    for (size_t k = 0; k < open_covers_.size(); ++k)
      covers_.push_back({index, size_t(open_cover_quads_[k]), open_covers_[k]});
  }
  open_areas_.clear();
  open_covers_.clear();
  open_cover_quads_.clear();
  open_solid_ = true;
}

namespace {

// Smallest part of a quad worth cutting out of it (pixels inside the target).
constexpr double kLeastCut = 256;
// Most pieces one quad is cut into.
constexpr size_t kMostPieces = 24;
// A texel edge this close (in texels) to a pixel centre is a tie: there a piece's own interpolation may round
// to the other texel than the whole quad's, so such quads are not cut.
constexpr double kTieSlack = 1e-3;

// A quad drawn as a level rectangle of the target, one colour: its sides and the texture coordinates there.
struct LevelQuad {
  float xa, xb, ya, yb;  // the x of its first and second corners' side, the y of its top and bottom
  float u0, u1, v0, v1;  // texture coordinates at xa, xb, ya, yb
  SDL_Color color;
};

bool asLevelQuad(const SDL_Vertex* v, LevelQuad& out) {
  // Corners bottom-left, bottom-right, top-left, top-right.
  if (v[0].position.x != v[2].position.x || v[1].position.x != v[3].position.x ||
      v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y)
    return false;
  if (v[0].tex_coord.x != v[2].tex_coord.x || v[1].tex_coord.x != v[3].tex_coord.x ||
      v[0].tex_coord.y != v[1].tex_coord.y || v[2].tex_coord.y != v[3].tex_coord.y)
    return false;
  for (int k = 1; k < 4; ++k)
    if (std::memcmp(&v[k].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
  out = {v[0].position.x,  v[1].position.x,  v[2].position.y,  v[0].position.y, v[0].tex_coord.x,
         v[1].tex_coord.x, v[2].tex_coord.y, v[0].tex_coord.y, v[0].color};
  return out.xa != out.xb && out.ya != out.yb;
}

// Whether a pixel centre between a and b (target pixels, either order) samples a texel edge, texture
// coordinate ta at a and tb at b over `texels` texels.
bool tiesOnCentres(float a, float b, float ta, float tb, int texels, float limit) {
  const float lo = std::max(std::min(a, b), 0.0f), hi = std::min(std::max(a, b), limit);
  for (double c = std::floor(lo) + 0.5; c < hi; c += 1) {
    const double at = (double(ta) + (c - a) / (double(b) - a) * (double(tb) - ta)) * texels;
    if (std::fabs(at - std::round(at)) < kTieSlack) return true;
  }
  return false;
}

double insideArea(const SDL_FRect& r, float w, float h) {
  const double cx = std::max(0.0, double(std::min(r.w, w)) - std::max(r.x, 0.0f));
  const double cy = std::max(0.0, double(std::min(r.h, h)) - std::max(r.y, 0.0f));
  return cx * cy;
}

}  // namespace

double HiddenQuads::cull(float target_w, float target_h) {
  double left_out = 0;
  if (covers_.empty()) return 0;
  std::vector<const Cover*>& later = later_;  // the largest covers of the quads after the one looked at
  std::vector<double>& later_areas = later_areas_;
  later_areas.clear();
  std::vector<SDL_FRect>& rects = later_rects_;  // the level ones {x0, y0, x1, y1}
  later.clear();
  rects.clear();
  bool lines_stale = true;  // cut_lines_ do not follow rects
  size_t next_cover = covers_.size();
  for (size_t b = held_; b-- > 0;) {
    Batch& batch = batches_[b];
    if (!batch.quads_only) continue;
    const size_t quads = batch.areas.size();
    std::vector<SDL_Vertex>& kept = kept_;  // back to front
    kept.clear();
    bool changed = false;
    for (size_t q = quads; q-- > 0;) {
      const SDL_Vertex* v = batch.vertices.data() + q * 4;
      SDL_FPoint corners[4];
      for (int k = 0; k < 4; ++k) corners[k] = v[k].position;
      bool hidden = false;
      for (const Cover* cover : later)
        if (coverHides(*cover, corners)) {
          hidden = true;
          break;
        }
      LevelQuad level;
      std::vector<SDL_FRect>& pieces = pieces_;
      pieces.clear();
      bool cut = false;
      if (!hidden && !rects.empty() && batch.texture && asLevelQuad(v, level)) {
        pieces.push_back({std::min(level.xa, level.xb), std::min(level.ya, level.yb),
                          std::max(level.xa, level.xb), std::max(level.ya, level.yb)});
        // Whole pixel lines inside each cover (a cut there never lies on a pixel centre), largest first;
        // made again only when a cover was added.
        std::vector<SDL_FRect>& lines = cut_lines_;
        if (lines_stale) {
          lines.clear();
          for (const SDL_FRect& c : rects) {
            const SDL_FRect l{std::ceil(c.x + kMarginPixels), std::ceil(c.y + kMarginPixels),
                              std::floor(c.w - kMarginPixels), std::floor(c.h - kMarginPixels)};
            if (l.w > l.x && l.h > l.y) lines.push_back(l);
          }
          std::sort(lines.begin(), lines.end(),
                    [](const SDL_FRect& a, const SDL_FRect& b) { return rectArea(a) > rectArea(b); });
          lines_stale = false;
        }
        for (const SDL_FRect& r : lines) {
          std::vector<SDL_FRect>& next = next_pieces_;
          next.clear();
          for (const SDL_FRect& p : pieces) {
            const SDL_FRect in{std::max(p.x, r.x), std::max(p.y, r.y), std::min(p.w, r.w),
                               std::min(p.h, r.h)};
            if (!(in.w > in.x) || !(in.h > in.y) || insideArea(in, target_w, target_h) < kLeastCut ||
                pieces.size() + next.size() + 4 > kMostPieces) {
              next.push_back(p);
              continue;
            }
            cut = true;
            if (in.y > p.y) next.push_back({p.x, p.y, p.w, in.y});
            if (in.h < p.h) next.push_back({p.x, in.h, p.w, p.h});
            if (in.x > p.x) next.push_back({p.x, in.y, in.x, in.h});
            if (in.w < p.w) next.push_back({in.w, in.y, p.w, in.h});
          }
          pieces.swap(next);
          if (pieces.empty()) break;
        }
        cut = cut &&
              !tiesOnCentres(level.xa, level.xb, level.u0, level.u1, batch.texture->width(), target_w) &&
              !tiesOnCentres(level.ya, level.yb, level.v0, level.v1, batch.texture->height(), target_h);
      }
      if (hidden) {
        changed = true;
        ++culled_;
        left_out += batch.areas[q];
      } else if (cut) {
        changed = true;
        ++culled_;
        // Each piece's corners take the quad's own numbers where they lie on its sides.
        auto u = [&](float x) {
          return x == level.xa   ? level.u0
                 : x == level.xb ? level.u1
                                 : float(level.u0 + (double(x) - level.xa) / (double(level.xb) - level.xa) *
                                                        (level.u1 - level.u0));
        };
        auto vv = [&](float y) {
          return y == level.ya   ? level.v0
                 : y == level.yb ? level.v1
                                 : float(level.v0 + (double(y) - level.ya) / (double(level.yb) - level.ya) *
                                                        (level.v1 - level.v0));
        };
        double drawn = 0;
        for (size_t k = pieces.size(); k-- > 0;) {
          const SDL_FRect& p = pieces[k];
          const float xa = level.xa < level.xb ? p.x : p.w, xb = level.xa < level.xb ? p.w : p.x;
          const float ya = level.ya < level.yb ? p.y : p.h, yb = level.ya < level.yb ? p.h : p.y;
          // Pushed back to front: top-right, top-left, bottom-right, bottom-left.
          kept.push_back({{xb, ya}, level.color, {u(xb), vv(ya)}});
          kept.push_back({{xa, ya}, level.color, {u(xa), vv(ya)}});
          kept.push_back({{xb, yb}, level.color, {u(xb), vv(yb)}});
          kept.push_back({{xa, yb}, level.color, {u(xa), vv(yb)}});
          drawn += insideArea(p, target_w, target_h);
        }
        left_out += std::max(0.0, batch.areas[q] - drawn);
      } else {
        for (int k = 4; k-- > 0;) kept.push_back(v[k]);
      }
      // This quad's own cover joins the later ones (a hidden quad's cover lies in one already there).
      while (next_cover > 0 && covers_[next_cover - 1].batch == b && covers_[next_cover - 1].quad == q) {
        --next_cover;
        if (hidden) continue;
        const Cover& cover = covers_[next_cover].cover;
        const double area = std::fabs(signedTwiceArea(cover)) / 2;
        if (area < kLeastCover) continue;
        // Only the largest covers are looked at: small ones (a button's face) hide little.
        if (later.size() < kMostCovers) {
          later.push_back(&cover);
          later_areas.push_back(area);
        } else {
          const auto smallest = std::min_element(later_areas.begin(), later_areas.end());
          if (area <= *smallest) continue;
          later[size_t(smallest - later_areas.begin())] = &cover;
          *smallest = area;
        }
        SDL_FRect r;
        if (!coverAsRect(cover, r)) continue;
        lines_stale = true;
        // The bands of one picture cover one rectangle together: joined, they cut as one.
        if (std::any_of(rects.begin(), rects.end(), [&](SDL_FRect& other) { return joinBands(other, r); }))
          continue;
        if (rects.size() < kMostCovers) {
          rects.push_back(r);
          continue;
        }
        const auto least = std::min_element(
            rects.begin(), rects.end(),
            [](const SDL_FRect& x, const SDL_FRect& y) { return rectArea(x) < rectArea(y); });
        if (rectArea(*least) < rectArea(r)) *least = r;
      }
    }
    if (!changed) continue;
    // Back in drawing order.
    const size_t count = kept.size() / 4;
    batch.vertices.assign(kept.rbegin(), kept.rend());
    batch.areas.clear();  // spent
    batch.indices.resize(count * 6);
    for (size_t k = 0; k < count; ++k) {
      const int base = int(k * 4);
      const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
      std::copy_n(quad, 6, batch.indices.begin() + std::ptrdiff_t(k * 6));
    }
  }
  return left_out;
}

bool HiddenQuads::holds(const Texture2D* texture) const {
  return std::any_of(batches_.begin(), batches_.begin() + std::ptrdiff_t(held_),
                     [&](const Batch& b) { return b.texture == texture; });
}

void HiddenQuads::clear() {
  held_ = 0;
  covers_.clear();
  dropOpen();
}

void HiddenQuads::dropOpen() {
  open_solid_ = true;
  open_areas_.clear();
  open_covers_.clear();
  open_cover_quads_.clear();
}

}  // namespace gw
