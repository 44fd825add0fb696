#include "engine/render/opaque_bands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/render/image.h"

namespace gw {

namespace {

// Rows are grouped in blocks; band edges fall on block edges.
constexpr int kBlockRows = 8;
// What one more quad costs, in drawn pixels: a band is split only where it saves more than this.
constexpr long kQuadCost = 4096;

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

std::vector<Span> rowSpans(const Image& image) {
  std::vector<Span> rows(size_t(image.height));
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
    rows[size_t(y)] = {x0, x1};
  }
  return rows;
}

}  // namespace

std::vector<OpaqueBand> findOpaqueBands(const Image& image) {
  if (image.empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) return {};
  const int w = image.width, h = image.height;
  const std::vector<Span> rows = rowSpans(image);
  const int blocks = (h + kBlockRows - 1) / kBlockRows;
  auto rowAt = [&](int y) { return y >= 0 && y < h ? rows[size_t(y)] : Span{}; };
  std::vector<Span> block(static_cast<size_t>(blocks));
  for (int y = 0; y < h; ++y) block[size_t(y / kBlockRows)].add(rows[size_t(y)]);

  // Columns band [i, j) of blocks must draw: its rows and one row either side, widened by one pixel.
  auto bandSpan = [&](int i, int j, Span inner) {
    inner.add(rowAt(i * kBlockRows - 1));
    inner.add(rowAt(std::min(j * kBlockRows, h)));
    if (inner.empty()) return inner;
    return Span{std::max(inner.lo - 1, 0), std::min(inner.hi + 1, w)};
  };
  auto rowsOf = [&](int i, int j) { return std::min(j * kBlockRows, h) - i * kBlockRows; };

  // Cheapest cut of blocks [0, j) into bands: best[j] with the last band starting at from[j].
  std::vector<long> best(size_t(blocks) + 1, std::numeric_limits<long>::max());
  std::vector<int> from(size_t(blocks) + 1, 0);
  best[0] = 0;
  for (int i = 0; i < blocks; ++i) {
    Span inner;
    for (int j = i + 1; j <= blocks; ++j) {
      inner.add(block[size_t(j - 1)]);
      Span span = bandSpan(i, j, inner);
      long cost = span.empty() ? 0 : long(span.hi - span.lo) * rowsOf(i, j) + kQuadCost;
      if (best[size_t(i)] + cost < best[size_t(j)]) {
        best[size_t(j)] = best[size_t(i)] + cost;
        from[size_t(j)] = i;
      }
    }
  }
  std::vector<OpaqueBand> bands;
  for (int j = blocks; j > 0; j = from[size_t(j)]) {
    int i = from[size_t(j)];
    Span inner;
    for (int k = i; k < j; ++k) inner.add(block[size_t(k)]);
    Span span = bandSpan(i, j, inner);
    if (!span.empty()) bands.push_back({i * kBlockRows, std::min(j * kBlockRows, h), span.lo, span.hi});
  }
  std::reverse(bands.begin(), bands.end());
  // Bands that meet with the same columns are one quad.
  std::vector<OpaqueBand> merged;
  for (const OpaqueBand& b : bands) {
    if (!merged.empty() && merged.back().y1 == b.y0 && merged.back().x0 == b.x0 && merged.back().x1 == b.x1)
      merged.back().y1 = b.y1;
    else
      merged.push_back(b);
  }
  return merged;
}

}  // namespace gw
