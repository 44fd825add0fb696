// Points, sizes, rectangles and 2D affine transforms in engine units (y up).
#pragma once

#include <algorithm>
#include <cmath>

namespace gw {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x, y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x, y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// Edges are derived from the origin corner and the size, which should not be negative: with a
// width of -1, maxX() lies below minX() and containsPoint() is false for every point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float minX() const { return origin.x; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midY() const { return origin.y + size.height / 2; }
  /// Inclusive on every edge, like the engine's rectangle test.
  constexpr bool containsPoint(Vec2 p) const {
    // Neighbours share their common edge: (10, 5) is inside both {0, 0, 10, 10} and {10, 0, 10,
    // 10}.
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  /// True unless the rectangles are strictly apart on some axis (touching edges intersect).
  constexpr bool intersectsRect(const Rect& r) const {
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
  // (a, b) is where the unit x axis lands and (c, d) where the unit y axis lands; the defaults are
  // the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// this ∘ other: applies other first, then this.
  constexpr AffineTransform operator*(const AffineTransform& o) const {
    // Order matters: moving by 10 ∘ scaling by 2 takes x = 1 to 12, while scaling ∘ moving gives
    // tx = 2 * 10 and takes it to 22.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned instead of
    // dividing by zero. Only an exact 0 counts.
    if (det == 0) return {};
    float inv = 1 / det;
    // The translation is undone through the inverted axes: scale 2 with tx = 10 gives det 4, a =
    // 0.5 and tx = -5, so 12 goes back to 1.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
  /// Axis-aligned bounds of the transformed rectangle.
  Rect applyToRect(const Rect& r) const {
    // A turn can make any corner the extreme one, so all four are mapped: a quarter turn takes {0,
    // 0, 4, 2} to {-2, 0, 2, 4}.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    // Starts from a real corner, since starting from 0 would stretch the bounds to the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace gw
