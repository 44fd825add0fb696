// Image files: decoding into RGBA pixels (PNG through libpng's simple reader,
// JPEG, GIF, BMP and TIFF through SDL2_image), and PNG writing. Loaders never
// throw: a missing or broken file gives an empty result and one "ERROR: ..."
// log line naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gw {

/// Decoded pixels: rows top to bottom, 4 bytes R, G, B, A per pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// Whether the colour channels are already multiplied by alpha.
  bool premultiplied = false;
  /// Whether there are no pixels.
  bool empty() const { return width <= 0 || height <= 0; }
};

/// Largest width or height accepted from a file (larger headers are refused before decoding).
constexpr int kMaxImageSide = 8192;

/// Reads the width and height from a PNG, JPEG, GIF, BMP or TIFF header; false when unknown or truncated.
bool probeImageSize(const uint8_t* data, size_t size, int* width, int* height);
/// Decodes an image held in memory; `name` is used in the error line. Empty image on failure.
Image decodeImage(const uint8_t* data, size_t size, const std::string& name);
/// Loads and decodes the file at path (premultiplied when premultiply is set). Empty image on failure.
Image loadImageFile(const std::string& path, bool premultiply = true);
/// Multiplies the colour channels by alpha in place.
void premultiplyAlpha(Image& image);
/// Divides the colour channels by alpha in place (the inverse of premultiplyAlpha, rounded).
void unpremultiplyAlpha(Image& image);
/// Writes straight-alpha RGBA pixels as a PNG: to a temporary file first, renamed into place. False + error
/// line on failure.
bool writePng(const std::string& path, const Image& image);

}  // namespace gw
