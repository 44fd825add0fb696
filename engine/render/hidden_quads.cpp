#include "engine/render/hidden_quads.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// The rasteriser snaps vertices to a fraction of a pixel, and interpolated texture coordinates are a little
// off: a hidden quad keeps this far inside its cover.
constexpr float kMarginPixels = 0.05f;
// Covers looked at for each quad; the first ones met (the last drawn) are the ones that hide most.
constexpr size_t kMostCovers = 48;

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

bool coverHides(const Cover& cover, const SDL_FPoint corners[4]) {
  const SDL_FPoint* c = cover.corners;
  double twice_area = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& a = c[i];
    const SDL_FPoint& b = c[(i + 1) % 4];
    twice_area += double(a.x) * b.y - double(b.x) * a.y;
  }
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

double HiddenQuads::cull() {
  double left_out = 0;
  if (covers_.empty()) return 0;
  std::vector<const Cover*>& later = later_;  // covers of the quads after the one looked at
  later.clear();
  size_t next_cover = covers_.size();
  std::vector<char>& hidden = hidden_;
  for (size_t b = held_; b-- > 0;) {
    Batch& batch = batches_[b];
    if (!batch.quads_only) continue;
    const size_t quads = batch.areas.size();
    hidden.assign(quads, 0);
    size_t hidden_count = 0;
    for (size_t q = quads; q-- > 0;) {
      SDL_FPoint corners[4];
      for (int k = 0; k < 4; ++k) corners[k] = batch.vertices[q * 4 + size_t(k)].position;
      for (const Cover* cover : later) {
        if (coverHides(*cover, corners)) {
          hidden[q] = 1;
          ++hidden_count;
          left_out += batch.areas[q];
          break;
        }
      }
      // This quad's own cover joins the later ones (a hidden quad's cover lies in one already there).
      while (next_cover > 0 && covers_[next_cover - 1].batch == b && covers_[next_cover - 1].quad == q) {
        --next_cover;
        if (!hidden[q] && later.size() < kMostCovers) later.push_back(&covers_[next_cover].cover);
      }
    }
    if (hidden_count == 0) continue;
    culled_ += (long long)hidden_count;
    size_t kept = 0;
    for (size_t q = 0; q < quads; ++q) {
      if (hidden[q]) continue;
      if (kept != q) {
        std::copy_n(batch.vertices.begin() + std::ptrdiff_t(q * 4), 4,
                    batch.vertices.begin() + std::ptrdiff_t(kept * 4));
        batch.areas[kept] = batch.areas[q];
      }
      ++kept;
    }
    batch.vertices.resize(kept * 4);
    batch.areas.resize(kept);
    batch.indices.resize(kept * 6);
    for (size_t q = 0; q < kept; ++q) {
      const int base = int(q * 4);
      const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
      std::copy_n(quad, 6, batch.indices.begin() + std::ptrdiff_t(q * 6));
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
