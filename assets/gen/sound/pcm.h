// Synthesised sound: float samples in [-1, 1] and the tools to build effects from.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace gen {

constexpr int kSampleRate = 44100;

/// Interleaved float samples.
struct Pcm {
  int rate = kSampleRate;
  int channels = 1;
  std::vector<float> data;
  /// Number of sample frames.
  size_t frames() const { return data.size() / static_cast<size_t>(channels); }
  /// Length in seconds.
  double seconds() const { return static_cast<double>(frames()) / rate; }
};

/// Mono buffer of the given length in seconds, silent.
Pcm silence(double seconds);
/// Adds f(t) for t in [start, start + length) seconds to a mono buffer, times gain.
void addTone(Pcm& pcm, double start, double length, double gain, const std::function<double(double)>& f);
/// Attack-decay envelope: rises over attack, falls exponentially with the given decay time.
double envAD(double t, double attack, double decay);
/// Smooth window that is 0 at both ends of length and 1 in the middle (fade in/out over edge).
double envWindow(double t, double length, double edge);
/// Deterministic white noise in [-1, 1] for sample index n and a seed.
double noise(unsigned n, unsigned seed);
/// One-pole low-pass over a mono buffer (cutoff in Hz).
void lowPass(Pcm& pcm, double cutoff);
/// One-pole high-pass over a mono buffer (cutoff in Hz).
void highPass(Pcm& pcm, double cutoff);
/// Scales the buffer so its peak is the given level.
void normalize(Pcm& pcm, double peak = 0.8);
/// Makes a buffer loop seamlessly: its last fade seconds are cross-faded into its start and cut.
void makeLoop(Pcm& pcm, double fade);
/// The mono buffer at another sample rate (windowed-sinc interpolation, band-limited when going down).
Pcm resample(const Pcm& pcm, int rate);
/// Cuts leading and trailing stretches quieter than threshold, keeping margin seconds of each.
void trimSilence(Pcm& pcm, double threshold, double margin);
/// Short fades at both ends against clicks.
void fadeEdges(Pcm& pcm, double seconds = 0.005);

}  // namespace gen
