// Embedded texture data of particle files: base64 text, optionally gzip- or
// zlib-compressed, holding a PNG or TIFF file; and decoding such a file into a
// surface without a renderer.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gw {

/// Owns an SDL_Surface.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Decodes base64 (whitespace ignored, padding optional); false on any other character or a dangling bit
/// group.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

enum class InflateResult { kOk, kTooLarge, kCorrupt };

/// Whether the bytes start like a gzip or zlib stream.
bool looksCompressed(const uint8_t* data, size_t size);
/// Inflates a gzip or zlib stream into out, stopping (kTooLarge) once it would pass `limit` bytes.
InflateResult inflateBounded(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out);

/// The most pixels on either side of an embedded texture.
constexpr int kMaxEmbeddedTextureSide = 4096;

/// Width and height from a PNG or TIFF header; false when the bytes are neither or the header is cut short.
bool imageDimensions(const uint8_t* data, size_t size, int& width, int& height);
/// Decodes a PNG or TIFF held in memory into a 32-bit RGBA surface; null on failure (sizes are checked
/// first).
SurfacePtr decodeImage(const uint8_t* data, size_t size);

}  // namespace gw
