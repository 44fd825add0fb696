// Sound files for tests that need one of a known length or content.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace gwtest {

/// Writes a mono 16-bit PCM WAV file of the samples at `rate` frames a second.
inline void writeMonoWav(const std::string& path, int rate, const std::vector<int16_t>& samples) {
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  const uint32_t r = static_cast<uint32_t>(rate);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(r), u32(r * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace gwtest
