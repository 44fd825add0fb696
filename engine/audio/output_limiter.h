// The last stage of the mix: a peak limiter on the mixer's float output, so the
// sum of everything playing never reaches full scale, however many sounds and
// the music add up. The mixer runs in float and does not clamp its sums, so the
// limiter sees the true peak and turns the gain down before it (a look-ahead of
// one mix buffer at most) instead of clipping; the gain comes back smoothly.
#pragma once

#include <SDL_stdinc.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace gw {

class OutputLimiter {
 public:
  /// Highest level the output reaches (about -1 dBFS).
  static constexpr float kCeiling = 0.89f;

  /// Rate and channel count of the interleaved float stream; starts at unity gain.
  void configure(int rate, int channels);
  /// Limits count interleaved samples in place.
  void process(float* samples, size_t count);
  /// Highest absolute sample seen before and after limiting since configure.
  float inputPeak() const { return input_peak_.load(std::memory_order_relaxed); }
  float outputPeak() const { return output_peak_.load(std::memory_order_relaxed); }

  /// The mixer's post-mix hook; arg is the OutputLimiter.
  static void SDLCALL hook(void* arg, Uint8* stream, int len);

 private:
  int channels_ = 2;
  float attack_step_ = 1.0f / 64;  // gain change per frame while falling toward a peak
  float release_ = 1.0f / 4410;    // share of the way back to unity per frame
  float gain_ = 1;                 // carried from one buffer to the next
  std::vector<float> gains_;       // per frame of the buffer being limited (audio thread only)
  std::atomic<float> input_peak_{0};
  std::atomic<float> output_peak_{0};
};

}  // namespace gw
