/*
 * Measures how much of a convex polygon lies inside a target rectangle. A polygon wholly inside
 * goes straight to the shoelace formula; another is first cut against the left, right, top and
 * bottom edges in turn, each cut feeding the next.
 */
#include "engine/render/covered_area.h"

#include <cmath>

namespace gw {

namespace {

constexpr int kMaxCorners = 4 + 4;  // each of the four sides adds at most one corner

// Sums the cross products of neighbouring corners, which gives twice the signed area; fabs makes
// either winding work. A 2x2 square sums to 8 and returns 4.
double shoelace(const SDL_FPoint* p, int n) {
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& a = p[i];
    const SDL_FPoint& b = p[(i + 1) % n];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::fabs(twice) / 2;
}

/// Keeps the part of the polygon where inside(point) holds (one side of an axis line at `edge`).
int clipSide(const SDL_FPoint* in, int n, SDL_FPoint* out, bool vertical, float edge, bool keep_below) {
  auto inside = [&](const SDL_FPoint& p) {
    float v = vertical ? p.x : p.y;
    return keep_below ? v <= edge : v >= edge;
  };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint& a = in[i];
    const SDL_FPoint& b = in[(i + 1) % n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib && m < kMaxCorners) {
      float va = vertical ? a.x : a.y, vb = vertical ? b.x : b.y;
      // One end is inside and the other is not, so va and vb differ and the division is defined.
      float t = (edge - va) / (vb - va);
      SDL_FPoint cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      // Puts the cut exactly on the edge, free of interpolation rounding.
      if (vertical)
        cut.x = edge;
      else
        cut.y = edge;
      out[m++] = cut;
    }
  }
  return m;
}

}  // namespace

double coveredArea(const SDL_FPoint* corners, int count, float width, float height) {
  if (count < 3 || count > 4 || width <= 0 || height <= 0) return 0;
  bool inside = true;
  for (int i = 0; i < count; ++i)
    inside =
        inside && corners[i].x >= 0 && corners[i].x <= width && corners[i].y >= 0 && corners[i].y <= height;
  if (inside) return shoelace(corners, count);
  SDL_FPoint a[kMaxCorners], b[kMaxCorners];
  int n = count;
  for (int i = 0; i < count; ++i) a[i] = corners[i];
  n = clipSide(a, n, b, true, 0, false);
  n = clipSide(b, n, a, true, width, true);
  n = clipSide(a, n, b, false, 0, false);
  n = clipSide(b, n, a, false, height, true);
  return n < 3 ? 0 : shoelace(a, n);
}

}  // namespace gw
