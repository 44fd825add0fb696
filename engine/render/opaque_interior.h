// Opaque interior: the largest rectangle of a picture whose pixels are all
// fully opaque, found once when it is loaded. Whatever a sprite drew before
// lies hidden under that part, whatever is behind it.
#pragma once

namespace gw {

struct Image;

/// Columns [x0, x1) and rows [y0, y1) of a picture, in pixels (row 0 at the top); empty when x0 >= x1.
struct OpaqueRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const OpaqueRect&) const = default;
};

/// The largest rectangle (by area) of pixels with alpha 255; empty when it would be too small to hide
/// anything worth the test.
OpaqueRect findOpaqueInterior(const Image& image);

}  // namespace gw
