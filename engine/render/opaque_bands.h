// Opaque bands: where a picture can show anything, found once when it is
// loaded, so sprites draw over that part only instead of the whole rectangle.
//
// The picture is cut into a few bands of whole rows; each band keeps the
// columns that hold a pixel that is not fully clear (alpha > 0, or a colour
// left in a premultiplied pixel of alpha 0), in its rows or in the row just
// above or below, widened by one pixel on each side. A pixel drawn outside
// every band would therefore sample (nearest or bilinear) only fully
// transparent texels, which leave the target unchanged under any blend whose
// destination factor is 1 for a zero source; so drawing only the bands gives
// the same picture.
#pragma once

#include <vector>

namespace gw {

struct Image;

/// Rows [y0, y1) and columns [x0, x1) of a picture, in pixels (row 0 at the top).
struct OpaqueBand {
  int y0 = 0, y1 = 0, x0 = 0, x1 = 0;
  bool operator==(const OpaqueBand&) const = default;
};

/// The bands of the image as it is uploaded (premultiplied), at most a handful, chosen to keep
/// the drawn area small without many more quads. Empty when nothing is visible; one band covering the whole
/// image when trimming saves nothing.
std::vector<OpaqueBand> findOpaqueBands(const Image& image);

}  // namespace gw
