#include "engine/nodes/particle_texture_data.h"

#include <SDL_image.h>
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

uint32_t readBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Reads the first directory of a TIFF for its width and length tags.
bool tiffDimensions(const uint8_t* data, size_t size, int& width, int& height) {
  bool little = data[0] == 'I';
  auto u16 = [&](size_t at) -> uint32_t {
    return little ? data[at] | (data[at + 1] << 8) : (data[at] << 8) | data[at + 1];
  };
  auto u32 = [&](size_t at) -> uint32_t {
    return little ? (u16(at + 2) << 16) | u16(at) : (u16(at) << 16) | u16(at + 2);
  };
  size_t dir = u32(4);
  if (dir > size || size - dir < 2) return false;
  uint32_t entries = u16(dir);
  if ((size - dir - 2) / 12 < entries) return false;
  long w = -1, h = -1;
  for (uint32_t i = 0; i < entries; ++i) {
    size_t e = dir + 2 + size_t{i} * 12;
    uint32_t tag = u16(e), type = u16(e + 2);
    if (tag != 256 && tag != 257) continue;
    long value = type == 3 ? static_cast<long>(u16(e + 8)) : type == 4 ? static_cast<long>(u32(e + 8)) : -1;
    (tag == 256 ? w : h) = value;
  }
  if (w < 0 || h < 0) return false;
  width = static_cast<int>(std::min<long>(w, 1L << 30));
  height = static_cast<int>(std::min<long>(h, 1L << 30));
  return true;
}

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
    if (out.size() + produced > limit) return InflateResult::kTooLarge;
    out.insert(out.end(), chunk.data(), chunk.data() + produced);
    if (rc == Z_STREAM_END) return InflateResult::kOk;
    if (rc != Z_OK) return InflateResult::kCorrupt;  // includes truncated input (Z_BUF_ERROR)
  }
}

bool imageDimensions(const uint8_t* data, size_t size, int& width, int& height) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    uint32_t w = readBig32(data + 16), h = readBig32(data + 20);
    width = static_cast<int>(std::min<uint32_t>(w, 1u << 30));
    height = static_cast<int>(std::min<uint32_t>(h, 1u << 30));
    return true;
  }
  if (size >= 8 && (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0)) {
    return tiffDimensions(data, size, width, height);
  }
  return false;
}

SurfacePtr decodeImage(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  if (!imageDimensions(data, size, w, h)) return nullptr;
  if (w <= 0 || h <= 0 || w > kMaxEmbeddedTextureSide || h > kMaxEmbeddedTextureSide) return nullptr;
  if (size > INT32_MAX) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  SurfacePtr raw(IMG_Load_RW(rw, 1));
  if (!raw || raw->w > kMaxEmbeddedTextureSide || raw->h > kMaxEmbeddedTextureSide) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace gw
