#include "engine/audio/output_limiter.h"

#include <algorithm>
#include <cmath>

namespace gw {

void OutputLimiter::configure(int rate, int channels) {
  channels_ = std::max(channels, 1);
  rate = std::max(rate, 1);
  attack_step_ = 1.0f / std::max(1.0f, 0.0015f * float(rate));  // down to any gain within 1.5 ms
  release_ = 1.0f / std::max(1.0f, 0.1f * float(rate));         // back up over about 100 ms
  gain_ = 1;
  input_peak_.store(0, std::memory_order_relaxed);
  output_peak_.store(0, std::memory_order_relaxed);
}

void OutputLimiter::process(float* samples, size_t count) {
  const size_t channels = size_t(channels_);
  const size_t frames = count / channels;
  if (frames == 0) return;
  gains_.resize(frames);
  float in_peak = 0;
  // The gain each frame needs on its own (NaN and infinity count as silence).
  for (size_t f = 0; f < frames; ++f) {
    float peak = 0;
    for (size_t c = 0; c < channels; ++c) {
      float& s = samples[f * channels + c];
      if (!std::isfinite(s)) s = 0;
      peak = std::max(peak, std::fabs(s));
    }
    in_peak = std::max(in_peak, peak);
    gains_[f] = peak > kCeiling ? kCeiling / peak : 1.0f;
  }
  // Backwards: start turning down a little before each peak, so it is reached smoothly.
  for (size_t f = frames - 1; f-- > 0;) gains_[f] = std::min(gains_[f], gains_[f + 1] + attack_step_);
  // Forwards: recover slowly, never above what the frame needs.
  float out_peak = 0;
  for (size_t f = 0; f < frames; ++f) {
    gain_ = std::min(gains_[f], gain_ + (1.0f - gain_) * release_);
    for (size_t c = 0; c < channels; ++c) {
      float& s = samples[f * channels + c];
      s = std::clamp(s * gain_, -kCeiling, kCeiling);
      out_peak = std::max(out_peak, std::fabs(s));
    }
  }
  if (in_peak > input_peak_.load(std::memory_order_relaxed))
    input_peak_.store(in_peak, std::memory_order_relaxed);
  if (out_peak > output_peak_.load(std::memory_order_relaxed))
    output_peak_.store(out_peak, std::memory_order_relaxed);
}

void SDLCALL OutputLimiter::hook(void* arg, Uint8* stream, int len) {
  if (len > 0)
    static_cast<OutputLimiter*>(arg)->process(reinterpret_cast<float*>(stream), size_t(len) / sizeof(float));
}

}  // namespace gw
