// Embedded texture data of particle files: base64 text, optionally gzip- or
// zlib-compressed, holding an image file (the texture cache decodes it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gw {

/// Decodes base64 (whitespace ignored, padding optional); false on any other character or a dangling bit
/// group.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

enum class InflateResult { kOk, kTooLarge, kCorrupt };

/// Whether the bytes start like a gzip or zlib stream.
bool looksCompressed(const uint8_t* data, size_t size);
/// Inflates a gzip or zlib stream into out, stopping (kTooLarge) once it would pass `limit` bytes.
InflateResult inflateBounded(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out);

}  // namespace gw
