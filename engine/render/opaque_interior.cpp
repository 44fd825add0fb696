#include "engine/render/opaque_interior.h"

#include <vector>

#include "engine/render/image.h"

namespace gw {

OpaqueRect findOpaqueInterior(const Image& image) {
  const int w = image.width, h = image.height;
  OpaqueRect best;
  if (w <= 0 || h <= 0 || image.rgba.size() < size_t(w) * size_t(h) * 4) return best;
  // Largest rectangle under a histogram, row by row: heights[x] counts the opaque pixels ending at this row.
  std::vector<int> heights(size_t(w) + 1, 0);
  std::vector<int> stack;
  stack.reserve(size_t(w) + 1);
  long long best_area = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = image.rgba.data() + size_t(y) * size_t(w) * 4;
    for (int x = 0; x < w; ++x)
      heights[size_t(x)] = row[size_t(x) * 4 + 3] == 255 ? heights[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int height = heights[size_t(x)];  // heights[w] stays 0 and empties the stack
      while (!stack.empty() && heights[size_t(stack.back())] >= height) {
        const int top = stack.back();
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long long area = (long long)heights[size_t(top)] * (x - left);
        if (area > best_area) {
          best_area = area;
          best = {left, y + 1 - heights[size_t(top)], x, y + 1};
        }
      }
      stack.push_back(x);
    }
  }
  // A few pixels across hide less than the test costs, and bilinear sampling eats one texel on each side.
  if (best.x1 - best.x0 < 4 || best.y1 - best.y0 < 4) return {};
  return best;
}

}  // namespace gw
