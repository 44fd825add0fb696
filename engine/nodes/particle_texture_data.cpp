/*
 * Turns base64 text into bytes and unpacks gzip or zlib streams under a size limit. Both decoders
 * clear `out` first and append as they go, so after a failure it can hold a partial result.
 */
#include "engine/nodes/particle_texture_data.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace gw {

namespace {

// 0-63 for base64 letters, -1 for whitespace, -2 for anything else.
constexpr std::array<int8_t, 256> base64Table() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -2;
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(letters[i])] = static_cast<int8_t>(i);
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[static_cast<uint8_t>(c)] = -1;
  return t;
}

// Ends the zlib stream on every return path; `open` stays false until initialisation has
// succeeded.
struct InflateStream {
  z_stream z{};
  bool open = false;
  ~InflateStream() {
    if (open) inflateEnd(&z);
  }
};

}  // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  static constexpr std::array<int8_t, 256> table = base64Table();
  out.clear();
  out.reserve(text.size() / 4 * 3 + 3);
  uint32_t bits = 0;
  int held = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] != '='; ++i) {
    int8_t v = table[static_cast<uint8_t>(text[i])];
    if (v == -1) continue;
    if (v < 0) return false;
    // After each character 0, 2, 4 or 6 bits stay held. In "TWE=", T and W give 12 bits: 0x4D goes
    // out and 4 stay; E makes 10: 0x61 goes out and 2 are dropped.
    bits = (bits << 6) | static_cast<uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<uint8_t>(bits >> held));
      bits &= (1u << held) - 1;
    }
  }
  // Only padding and whitespace may follow; 6 left-over bits cannot end a byte.
  for (; i < text.size(); ++i) {
    if (text[i] != '=' && table[static_cast<uint8_t>(text[i])] != -1) return false;
  }
  return held != 6;
}

// The bytes 0x78 0x9C pass the zlib test: the low nibble is 8, the high one 7, and 0x789C is 31 ×
// 996.
bool looksCompressed(const uint8_t* data, size_t size) {
  if (size < 2) return false;
  if (data[0] == 0x1f && data[1] == 0x8b) return true;
  // zlib: deflate method, window ≤ 32 KiB, header checksum.
  return (data[0] & 0x0f) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

InflateResult inflateBounded(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  InflateStream s;
  if (inflateInit2(&s.z, 15 + 32) != Z_OK) return InflateResult::kCorrupt;  // 32: gzip or zlib header
  s.open = true;
  s.z.next_in = const_cast<Bytef*>(data);
  s.z.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
  std::array<uint8_t, 64 * 1024> chunk;
  for (;;) {
    s.z.next_out = chunk.data();
    s.z.avail_out = chunk.size();
    int rc = inflate(&s.z, Z_NO_FLUSH);
    size_t produced = chunk.size() - s.z.avail_out;
    // Tested before appending, so `out` never exceeds the limit, while a result of exactly `limit`
    // bytes passes.
    if (out.size() + produced > limit) return InflateResult::kTooLarge;
    out.insert(out.end(), chunk.data(), chunk.data() + produced);
    if (rc == Z_STREAM_END) return InflateResult::kOk;
    if (rc != Z_OK) return InflateResult::kCorrupt;  // includes truncated input (Z_BUF_ERROR)
  }
}

}  // namespace gw
