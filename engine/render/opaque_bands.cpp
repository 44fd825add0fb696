#include "engine/render/opaque_bands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/render/image.h"

namespace gw {

namespace {

// Rows are grouped in blocks; band edges fall on block edges.
constexpr int kBlockRows = 4;
// What one more quad costs, in drawn pixels: a band is split only where it saves more than this.
constexpr long kQuadCost = 2048;

/// Columns [lo, hi) of something visible; empty when lo >= hi.
struct Span {
  int lo = std::numeric_limits<int>::max();
  int hi = std::numeric_limits<int>::min();
  bool empty() const { return lo >= hi; }
  void add(const Span& o) {
    lo = std::min(lo, o.lo);
    hi = std::max(hi, o.hi);
  }
};

/// What a row (or rows) shows: the part left of its widest inner gap and the part right of it (empty when
/// the row has no gap).
struct Sides {
  Span left, right;
  void add(const Sides& o) {
    left.add(o.left);
    right.add(o.right);
  }
};

std::vector<Sides> rowSides(const Image& image) {
  std::vector<Sides> rows(size_t(image.height));
  const size_t stride = size_t(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = image.rgba.data() + size_t(y) * stride;
    auto clear = [&](int x) {
      const uint8_t* p = row + size_t(x) * 4;
      return (p[0] | p[1] | p[2] | p[3]) == 0;
    };
    int x0 = 0;
    while (x0 < image.width && clear(x0)) ++x0;
    if (x0 == image.width) continue;
    int x1 = image.width;
    while (clear(x1 - 1)) --x1;
    int gap0 = x1, gap1 = x1;
    for (int x = x0; x < x1;) {
      if (!clear(x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < x1 && clear(end)) ++end;
      if (end - x > gap1 - gap0) gap0 = x, gap1 = end;
      x = end;
    }
    if (gap1 > gap0)
      rows[size_t(y)] = {{x0, gap0}, {gap1, x1}};
    else
      rows[size_t(y)] = {{x0, x1}, {}};
  }
  return rows;
}

/// The columns a band draws: one or two spans.
struct Cut {
  Span a, b;  // b empty when one span does
  long area(int rows) const {
    return (a.empty() ? 0 : long(a.hi - a.lo) * rows) + (b.empty() ? 0 : long(b.hi - b.lo) * rows);
  }
  int quads() const { return int(!a.empty()) + int(!b.empty()); }
};

}  // namespace

std::vector<OpaqueBand> findOpaqueBands(const Image& image) {
  if (image.empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) return {};
  const int w = image.width, h = image.height;
  const std::vector<Sides> rows = rowSides(image);
  const int blocks = (h + kBlockRows - 1) / kBlockRows;
  auto rowAt = [&](int y) { return y >= 0 && y < h ? rows[size_t(y)] : Sides{}; };
  std::vector<Sides> block(static_cast<size_t>(blocks));
  for (int y = 0; y < h; ++y) block[size_t(y / kBlockRows)].add(rows[size_t(y)]);

  // The columns band [i, j) of blocks must draw: what its rows and one row either side show, widened by one
  // pixel; two spans when a gap of clear columns runs through all of them.
  auto rowsOf = [&](int i, int j) { return std::min(j * kBlockRows, h) - i * kBlockRows; };
  auto bandCut = [&](int i, int j, Sides inner) {
    inner.add(rowAt(i * kBlockRows - 1));
    inner.add(rowAt(std::min(j * kBlockRows, h)));
    auto widen = [&](Span s) { return s.empty() ? s : Span{std::max(s.lo - 1, 0), std::min(s.hi + 1, w)}; };
    Span left = widen(inner.left), right = widen(inner.right);
    Span one = left;
    one.add(right);
    if (right.empty() || left.empty() || left.hi >= right.lo) return Cut{one, {}};
    // Two quads only where the gap saves more than the second quad costs.
    long gap = long(right.lo - left.hi) * rowsOf(i, j);
    return gap > kQuadCost ? Cut{left, right} : Cut{one, {}};
  };

  // Cheapest cut of blocks [0, j) into bands: best[j] with the last band starting at from[j].
  std::vector<long> best(size_t(blocks) + 1, std::numeric_limits<long>::max());
  std::vector<int> from(size_t(blocks) + 1, 0);
  best[0] = 0;
  for (int i = 0; i < blocks; ++i) {
    Sides inner;
    for (int j = i + 1; j <= blocks; ++j) {
      inner.add(block[size_t(j - 1)]);
      Cut cut = bandCut(i, j, inner);
      long cost = cut.area(rowsOf(i, j)) + kQuadCost * cut.quads();
      if (best[size_t(i)] + cost < best[size_t(j)]) {
        best[size_t(j)] = best[size_t(i)] + cost;
        from[size_t(j)] = i;
      }
    }
  }
  std::vector<OpaqueBand> bands;
  for (int j = blocks; j > 0; j = from[size_t(j)]) {
    int i = from[size_t(j)];
    Sides inner;
    for (int k = i; k < j; ++k) inner.add(block[size_t(k)]);
    Cut cut = bandCut(i, j, inner);
    const int y0 = i * kBlockRows, y1 = std::min(j * kBlockRows, h);
    // Pushed right first: the list is reversed below.
    if (!cut.b.empty()) bands.push_back({y0, y1, cut.b.lo, cut.b.hi});
    if (!cut.a.empty()) bands.push_back({y0, y1, cut.a.lo, cut.a.hi});
  }
  std::reverse(bands.begin(), bands.end());
  // One-span bands that meet with the same columns are one quad.
  std::vector<OpaqueBand> merged;
  auto alone = [&](size_t k) {
    return (k == 0 || bands[k - 1].y0 != bands[k].y0) &&
           (k + 1 == bands.size() || bands[k + 1].y0 != bands[k].y0);
  };
  for (size_t k = 0; k < bands.size(); ++k) {
    const OpaqueBand& b = bands[k];
    bool single = alone(k);
    if (single && !merged.empty() && merged.back().y1 == b.y0 && merged.back().x0 == b.x0 &&
        merged.back().x1 == b.x1 && (k < 1 || alone(k - 1)))
      merged.back().y1 = b.y1;
    else
      merged.push_back(b);
  }
  return merged;
}

}  // namespace gw
