// Decoded sound: interleaved signed 16-bit samples in the mixer's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw {

/// Sample rate and channel count of interleaved S16 audio.
struct PcmFormat {
  int rate = 44100;
  int channels = 2;
};

/// A whole decoded sound.
struct PcmBuffer {
  PcmFormat format;
  std::vector<int16_t> samples;  // interleaved, format.channels per frame

  /// Sample frames (one sample per channel each).
  size_t frames() const { return format.channels > 0 ? samples.size() / format.channels : 0; }
  /// Playing time in seconds.
  double seconds() const { return format.rate > 0 ? double(frames()) / format.rate : 0; }
  /// Bytes of sample data held (capacity, what the buffer really costs).
  size_t bytes() const { return samples.capacity() * sizeof(int16_t); }
};

}  // namespace gw
