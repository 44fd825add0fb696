// Encoders for building embedded-texture test data: gzip and base64.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gwtest {

/// The bytes as one gzip stream.
inline std::vector<uint8_t> gzipBytes(const std::vector<uint8_t>& in) {
  z_stream z{};
  // Window bits 15 plus 16 make zlib write a gzip header and trailer instead of its own zlib
  // wrapper.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  // The bound depends on the settings just initialised, so this follows deflateInit2; room for the
  // worst case lets a single Z_FINISH call write the whole stream.
  std::vector<uint8_t> out(deflateBound(&z, in.size()) + 64);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

/// Standard base64 with padding.
inline std::string base64(const std::vector<uint8_t>& in) {
  static const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Adding to i, rather than subtracting from the unsigned size, keeps inputs under three bytes
  // from wrapping around.
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    // Bytes 4D 61 6E give indices 19, 22, 5, 46: "TWFu".
    for (int s = 18; s >= 0; s -= 6) out += kLetters[(v >> s) & 63];
  }
  // One byte left fills two letters, the second padded with zero bits: 4D becomes "TQ==".
  if (i + 1 == in.size()) {
    uint32_t v = uint32_t{in[i]} << 16;
    out += kLetters[(v >> 18) & 63], out += kLetters[(v >> 12) & 63], out += "==";
  } else if (i + 2 == in.size()) {
    uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8);
    out += kLetters[(v >> 18) & 63], out += kLetters[(v >> 12) & 63], out += kLetters[(v >> 6) & 63],
        out += '=';
  }
  return out;
}

}  // namespace gwtest
