// What the pack's sounds sound like, measured on the decoded files: the
// spoken lines are speech (not silence, tones or noise), the brush is a soft
// scrub without hiss, and every effect leaves headroom for the mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "support/asset_pack.h"

namespace {

constexpr int kRate = 44100;

std::vector<float> decodeMono(const std::string& name) {
  gw::PcmBuffer pcm;
  std::string error;
  EXPECT_TRUE(gw::decodeSoundFile(gwtest::packDir() + "/" + name, {kRate, 1}, pcm, error)) << name << error;
  std::vector<float> out;
  for (int16_t s : pcm.samples) out.push_back(float(s) / 32768.0f);
  return out;
}

struct SpeechMeasure {
  double seconds = 0;
  double activeShare = 0;     // frames louder than a tenth of the loudest
  double voicedShare = 0;     // of the active frames: a clear pitch
  double medianPitch = 0;     // Hz, over voiced frames
  double pitchRange = 0;      // (highest - lowest) / median, over voiced frames
  double crossingSpread = 0;  // spread of the zero-crossing rate over active frames (std / mean)
};

// Frame by frame (40 ms): loudness, zero crossings and the pitch by autocorrelation.
SpeechMeasure measure(const std::vector<float>& s) {
  SpeechMeasure m;
  m.seconds = double(s.size()) / kRate;
  const size_t frame = kRate / 25;
  std::vector<double> rms, zcr, pitch;
  for (size_t at = 0; at + frame <= s.size(); at += frame / 2) {
    double e = 0;
    int crossings = 0;
    for (size_t i = at; i < at + frame; ++i) {
      e += double(s[i]) * s[i];
      if (i > at && (s[i] >= 0) != (s[i - 1] >= 0)) ++crossings;
    }
    rms.push_back(std::sqrt(e / frame));
    zcr.push_back(crossings);
  }
  double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
  if (loudest < 1e-3) return m;
  std::vector<double> activeZcr;
  size_t active = 0;
  for (size_t f = 0; f < rms.size(); ++f) {
    if (rms[f] < 0.1 * loudest) continue;
    ++active;
    activeZcr.push_back(zcr[f]);
    size_t at = f * frame / 2;
    // Normalised autocorrelation over lags of 70 to 500 Hz.
    double best = 0;
    size_t bestLag = 0;
    for (size_t lag = kRate / 500; lag <= kRate / 70; ++lag) {
      double num = 0, a = 0, b = 0;
      for (size_t i = at; i + lag < at + frame; ++i) {
        num += double(s[i]) * s[i + lag];
        a += double(s[i]) * s[i];
        b += double(s[i + lag]) * s[i + lag];
      }
      double r = num / std::sqrt(a * b + 1e-12);
      if (r > best) best = r, bestLag = lag;
    }
    if (best > 0.6 && bestLag > 0) pitch.push_back(double(kRate) / bestLag);
  }
  m.activeShare = double(active) / rms.size();
  m.voicedShare = active ? double(pitch.size()) / active : 0;
  if (!pitch.empty()) {
    std::sort(pitch.begin(), pitch.end());
    m.medianPitch = pitch[pitch.size() / 2];
    // The 10th to 90th percentile, so one octave slip does not count as melody.
    m.pitchRange = (pitch[pitch.size() * 9 / 10] - pitch[pitch.size() / 10]) / m.medianPitch;
  }
  double mean = 0, var = 0;
  for (double z : activeZcr) mean += z / activeZcr.size();
  for (double z : activeZcr) var += (z - mean) * (z - mean) / activeZcr.size();
  m.crossingSpread = mean > 0 ? std::sqrt(var) / mean : 0;
  return m;
}

// A spoken line: long enough, mostly sound, a speaking voice's pitch that moves,
// voiced parts and consonants (the crossing rate jumps between them).
bool isSpeech(const SpeechMeasure& m, std::string& why) {
  struct Rule {
    bool ok;
    const char* what;
  } rules[] = {
      {m.seconds >= 0.3 && m.seconds <= 3.0, "length"},
      {m.activeShare >= 0.4, "sound most of the time"},
      {m.voicedShare >= 0.3, "a voice"},
      {m.medianPitch >= 120 && m.medianPitch <= 400, "a speaking voice's pitch"},
      {m.pitchRange >= 0.08, "an intonation"},
      {m.crossingSpread >= 0.3, "consonants between the vowels"},
  };
  for (const Rule& r : rules) {
    if (!r.ok) {
      why = r.what;
      return false;
    }
  }
  return true;
}

std::string describe(const SpeechMeasure& m) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "%.2f s, active %.2f, voiced %.2f, pitch %.0f Hz, range %.2f, crossings %.2f", m.seconds,
                m.activeShare, m.voicedShare, m.medianPitch, m.pitchRange, m.crossingSpread);
  return buf;
}

TEST(PackSounds, TheSpokenLinesAreSpeech) {
  GW_REQUIRE_PACK();
  for (const char* name :
       {"Good_Job.mp3", "Smile_Clean_Girl_Boy.mp3", "Thank_You.mp3", "ouch_sound.mp3", "Praise_All_Clean.mp3",
        "Praise_Great_Job.mp3", "Praise_Super_Smile.mp3", "Praise_Well_Done.mp3", "Praise_Fantastic.mp3"}) {
    SpeechMeasure m = measure(decodeMono(name));
    std::string why;
    EXPECT_TRUE(isSpeech(m, why)) << name << ": no " << why << " (" << describe(m) << ")";
  }
}

// The measure tells speech from what the lines must not be: silence, a steady
// tone, a chime melody, a sung glide without consonants, noise.
TEST(PackSounds, TheSpeechMeasureRejectsSilenceTonesAndNoise) {
  auto make = [](double seconds, auto f) {
    std::vector<float> s(size_t(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(f(double(i) / kRate, i));
    return s;
  };
  const double tau = 2 * M_PI;
  struct Case {
    const char* what;
    std::vector<float> samples;
  } cases[] = {
      {"silence", make(1.0, [](double, size_t) { return 0.0; })},
      {"steady tone", make(1.0, [&](double t, size_t) { return 0.5 * std::sin(tau * 440 * t); })},
      {"chime melody", make(1.2,
                            [&](double t, size_t) {
                              const double notes[] = {523.25, 659.25, 783.99, 1046.5};
                              int k = std::min(3, int(t / 0.3));
                              double u = t - k * 0.3;
                              return 0.5 * std::exp(-u * 6) * std::sin(tau * notes[k] * u);
                            })},
      {"sung glide", make(0.6,
                          [&](double t, size_t) {
                            double f = 300 - 100 * t, sum = 0;
                            for (int h = 1; h <= 8; ++h) sum += std::sin(tau * f * h * t) / h;
                            return 0.3 * sum * std::min(1.0, (0.6 - t) * 20);
                          })},
      {"noise", make(1.0,
                     [](double, size_t i) {
                       unsigned x = unsigned(i) * 2654435761u;
                       x ^= x >> 13;
                       x *= 0x5bd1e995u;
                       return double(x >> 8) / 8388608.0 - 1.0;
                     })},
  };
  for (const Case& c : cases) {
    std::string why;
    SpeechMeasure m = measure(c.samples);
    EXPECT_FALSE(isSpeech(m, why)) << c.what << " (" << describe(m) << ")";
  }
}

// Share of the energy above a frequency, from a plain DFT of a few windows.
double energyAbove(const std::vector<float>& s, double hz) {
  const size_t n = 2048;
  double above = 0, total = 0;
  for (size_t at = 0; at + n <= s.size(); at += s.size() / 8) {
    for (size_t k = 1; k < n / 2; k += 2) {
      double re = 0, im = 0;
      for (size_t i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
        re += w * s[at + i] * std::cos(2 * M_PI * k * i / n);
        im -= w * s[at + i] * std::sin(2 * M_PI * k * i / n);
      }
      double p = re * re + im * im;
      total += p;
      if (double(k) * kRate / n > hz) above += p;
    }
  }
  return total > 0 ? above / total : 0;
}

TEST(PackSounds, TheBrushIsASoftScrubWithoutHiss) {
  GW_REQUIRE_PACK();
  std::vector<float> brush = decodeMono("S_Brushing.m4a");
  EXPECT_LT(energyAbove(brush, 6000), 0.03);
  EXPECT_GT(energyAbove(brush, 1000), 0.2);  // still a bristly rustle, not a rumble
}

TEST(PackSounds, EverySoundLeavesHeadroomForTheMix) {
  GW_REQUIRE_PACK();
  for (const auto& entry : gwtest::manifestEntries()) {
    if (entry["kind"] != "sound") continue;
    std::string name = entry["name"];
    std::vector<float> s = decodeMono(name);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Made at -6 dBFS at most; AAC adds up to 3 dB on the sharpest attacks.
    EXPECT_LE(peak, 0.71f) << name << " peaks at " << peak;
    EXPECT_GT(peak, 0.05f) << name;
  }
}

}  // namespace
