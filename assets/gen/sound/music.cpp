// The background music: eight bars of a gentle tune, rendered into a circular
// buffer so note tails wrap to the start and the loop has no seam.
#include <algorithm>
#include <cmath>

#include "sound/effects.h"

namespace gen {

namespace {

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBars = 8;
constexpr double kLength = kBars * 4 * kBeat;  // 24 s

double midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Stereo {
  std::vector<float>& data;
  size_t frames;
  /// Adds a note whose tail wraps around the loop; pan -1 left .. 1 right.
  template <typename F>
  void note(double start, double length, double gain, double pan, F f) {
    size_t first = static_cast<size_t>(start * kSampleRate);
    size_t count = static_cast<size_t>(length * kSampleRate);
    double left = gain * std::sqrt(0.5 * (1 - pan)), right = gain * std::sqrt(0.5 * (1 + pan));
    for (size_t i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      double v = f(t);
      size_t at = (first + i) % frames;
      data[at * 2] += static_cast<float>(v * left);
      data[at * 2 + 1] += static_cast<float>(v * right);
    }
  }
};

}  // namespace

Pcm makeMusic() {
  Pcm pcm;
  pcm.channels = 2;
  size_t frames = static_cast<size_t>(kLength * kSampleRate);
  pcm.data.assign(frames * 2, 0.0f);
  Stereo out{pcm.data, frames};

  // C  Am  F  G  C  Am  Dm  G  (roots as MIDI notes, chord tones above)
  const int roots[kBars] = {48, 45, 41, 43, 48, 45, 50, 43};
  const int thirds[kBars] = {4, 3, 4, 4, 4, 3, 3, 4};
  for (int bar = 0; bar < kBars; ++bar) {
    double t0 = bar * 4 * kBeat;
    int root = roots[bar];
    // Soft electric-piano chords on beats 1 and 3.
    for (int hit = 0; hit < 2; ++hit) {
      int tones[3] = {root + 12, root + 12 + thirds[bar], root + 19};
      for (int k = 0; k < 3; ++k) {
        double f = midi(tones[k]);
        out.note(t0 + hit * 2 * kBeat + k * 0.012, 2.2, 0.075, -0.3 + 0.3 * k, [f](double t) {
          double env = (t < 0.01 ? t / 0.01 : std::exp(-(t - 0.01) / 0.9));
          return env * (std::sin(2 * M_PI * f * t) + 0.25 * std::sin(4 * M_PI * f * t) * std::exp(-t * 3));
        });
      }
    }
    // Round bass: root on 1, fifth on 3.
    for (int hit = 0; hit < 2; ++hit) {
      double f = midi(root - 12 + (hit ? 7 : 0));
      out.note(t0 + hit * 2 * kBeat, 1.4, 0.16, 0.0, [f](double t) {
        double env = (t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.5));
        double x = std::fmod(f * t, 1.0);
        return env * (0.7 * std::sin(2 * M_PI * f * t) + 0.3 * (4 * std::fabs(x - 0.5) - 1));
      });
    }
    // A light shaker on the off-beats.
    for (int b = 0; b < 4; ++b) {
      unsigned seed = static_cast<unsigned>(bar * 4 + b);
      out.note(t0 + (b + 0.5) * kBeat, 0.08, 0.03, 0.4, [seed](double t) {
        unsigned n = static_cast<unsigned>(t * kSampleRate);
        unsigned x = (n + seed * 7919u) * 2654435761u;
        x ^= x >> 13;
        double white = (x & 0xffff) / 32768.0 - 1.0;
        return white * std::exp(-t / 0.02);
      });
    }
  }

  // Music-box melody over the chords (MIDI notes, 0 = rest), eighth notes.
  const int melody[kBars][8] = {
      {72, 0, 76, 0, 79, 0, 76, 0},  {76, 0, 72, 0, 69, 0, 72, 0}, {77, 0, 76, 0, 72, 0, 69, 0},
      {71, 0, 74, 0, 79, 0, 77, 76}, {72, 0, 76, 0, 79, 0, 84, 0}, {81, 0, 79, 0, 76, 0, 72, 0},
      {74, 0, 77, 0, 81, 0, 77, 74}, {79, 0, 77, 0, 74, 0, 71, 0},
  };
  for (int bar = 0; bar < kBars; ++bar) {
    for (int step = 0; step < 8; ++step) {
      int n = melody[bar][step];
      if (n == 0) continue;
      double f = midi(n);
      double start = bar * 4 * kBeat + step * kBeat / 2;
      out.note(start, 1.6, 0.085, 0.25, [f](double t) {
        double env = (t < 0.003 ? t / 0.003 : std::exp(-(t - 0.003) / 0.45));
        return env * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(2 * M_PI * f * 3.0 * t) * std::exp(-t * 8));
      });
    }
  }

  float peak = 0;
  for (float s : pcm.data) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    for (float& s : pcm.data) s *= 0.7f / peak;
  }
  return pcm;
}

}  // namespace gen
