#include "engine/audio/output_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr size_t kBuffer = 1024;  // frames per mix buffer, as the device asks

// Stereo frames of the sum of the given sines (frequency, peak), from frame start on.
std::vector<float> sines(const std::vector<std::pair<double, double>>& tones, size_t start, size_t frames) {
  std::vector<float> out(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    double t = double(start + f) / kRate, v = 0;
    for (auto [freq, peak] : tones) v += peak * std::sin(2 * M_PI * freq * t);
    out[2 * f] = out[2 * f + 1] = float(v);
  }
  return out;
}

float peakOf(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

// Plays seconds of the tones through the limiter buffer by buffer; returns the last buffer in and out.
std::pair<std::vector<float>, std::vector<float>> run(gw::OutputLimiter& limiter,
                                                      const std::vector<std::pair<double, double>>& tones,
                                                      double seconds, size_t& clock, float& peak) {
  std::vector<float> in, out;
  for (size_t end = clock + size_t(seconds * kRate); clock < end; clock += kBuffer) {
    in = sines(tones, clock, kBuffer);
    out = in;
    limiter.process(out.data(), out.size());
    peak = std::max(peak, peakOf(out));
  }
  return {in, out};
}

TEST(OutputLimiter, EightFullScaleSoundsStayBelowFullScale) {
  // Eight full-scale tones, several in step: peaks of up to 8 times full scale.
  const std::vector<std::pair<double, double>> eight = {{440, 1}, {440, 1}, {440, 1}, {660, 1},
                                                        {880, 1}, {220, 1}, {330, 1}, {550, 1}};
  gw::OutputLimiter limiter;
  limiter.configure(kRate, 2);
  size_t clock = 0;
  float peak = 0;
  run(limiter, eight, 1.0, clock, peak);
  EXPECT_GT(limiter.inputPeak(), 6.0f);
  EXPECT_LE(peak, gw::OutputLimiter::kCeiling);
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.8f);  // turned down to the ceiling, not to silence
}

TEST(OutputLimiter, QuietSoundPassesUntouchedAndTheGainComesBackAfterALoudOne) {
  gw::OutputLimiter limiter;
  limiter.configure(kRate, 2);
  size_t clock = 0;
  float peak = 0;
  const std::vector<std::pair<double, double>> quiet = {{440, 0.5}};
  auto [in, out] = run(limiter, quiet, 0.2, clock, peak);
  EXPECT_EQ(in, out);  // below the ceiling nothing changes

  run(limiter, {{440, 1}, {440, 1}, {440, 1}}, 0.3, clock, peak);
  auto [after_in, after_out] = run(limiter, quiet, 0.1, clock, peak);
  EXPECT_LT(peakOf(after_out), 0.95f * peakOf(after_in));  // still recovering right after
  auto [late_in, late_out] = run(limiter, quiet, 0.8, clock, peak);
  EXPECT_NEAR(peakOf(late_out), peakOf(late_in), 0.01f);  // back to unity within a second
  EXPECT_LE(peak, gw::OutputLimiter::kCeiling);
}

TEST(OutputLimiter, TheGainFallsBeforeAPeakInsteadOfJumping) {
  // Silence-level hum, then a sudden loud tone: the gain steps down by small amounts only.
  gw::OutputLimiter limiter;
  limiter.configure(kRate, 2);
  std::vector<float> s(kBuffer * 2, 0.1f);
  for (size_t f = kBuffer / 2; f < kBuffer; ++f) s[2 * f] = s[2 * f + 1] = 4.0f;
  std::vector<float> in = s;
  limiter.process(s.data(), s.size());
  float largest_step = 0;
  for (size_t f = 1; f < kBuffer; ++f)
    largest_step = std::max(largest_step, std::fabs(s[2 * f] / in[2 * f] - s[2 * f - 2] / in[2 * f - 2]));
  EXPECT_LT(largest_step, 0.02f);
  EXPECT_NEAR(s[2 * (kBuffer - 1)], gw::OutputLimiter::kCeiling, 1e-4);
}

TEST(OutputLimiter, BrokenSamplesBecomeSilence) {
  gw::OutputLimiter limiter;
  limiter.configure(kRate, 2);
  std::vector<float> s = {NAN, INFINITY, -INFINITY, 0.25f};
  limiter.process(s.data(), s.size());
  EXPECT_EQ(s, (std::vector<float>{0, 0, 0, 0.25f}));
}

}  // namespace
