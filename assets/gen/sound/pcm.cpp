/*
 * Provides the sample-level tools that sounds are built from. silence makes a buffer and addTone
 * sums functions of time into it, with envAD, envWindow and noise giving the values; the remaining
 * tools reshape a finished buffer, and all but resample do so in place. The filters, addTone,
 * resample and trimSilence treat data as one channel, while makeLoop and fadeEdges step by whole
 * frames.
 */
#include "sound/pcm.h"

#include <algorithm>
#include <cmath>

namespace gen {

// Rounds down to whole samples: 0.015 s gives 661, not 661.5.
Pcm silence(double seconds) {
  Pcm p;
  p.data.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
  return p;
}

// f gets time counted from the tone's own start. A negative start moves the tone to 0 without
// cutting its beginning, and the part past the buffer's end is dropped.
void addTone(Pcm& pcm, double start, double length, double gain, const std::function<double(double)>& f) {
  size_t first = static_cast<size_t>(std::max(0.0, start) * pcm.rate);
  size_t count = static_cast<size_t>(length * pcm.rate);
  for (size_t i = 0; i < count && first + i < pcm.data.size(); ++i) {
    double t = static_cast<double>(i) / pcm.rate;
    pcm.data[first + i] += static_cast<float>(gain * f(t));
  }
}

// An attack of 0 begins at 1 with no division. One decay time after the attack the value is e^-1,
// about 0.37.
double envAD(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// If edge exceeds half the length, the ramps meet below 1: length 0.2 with edge 0.2 peaks at 0.5.
double envWindow(double t, double length, double edge) {
  if (t < 0 || t > length) return 0;
  double a = std::min(1.0, t / edge);
  double b = std::min(1.0, (length - t) / edge);
  return std::min(a, b);
}

// A hash of index and seed with no stored state, so samples can be computed in any order. The
// unsigned overflow is intended, and the + 1 keeps n = 0, seed = 0 from hashing to zero.
double noise(unsigned n, unsigned seed) {
  unsigned x = n * 747796405u + seed * 2891336453u + 1u;
  x ^= x >> 17;
  x *= 0xed5ad4bbu;
  x ^= x >> 11;
  x *= 0xac4c1b51u;
  x ^= x >> 15;
  // The top 24 bits divided by 2^23 give 0 up to just under 2, shifted to [-1, 1).
  return (x >> 8) / 8388608.0 - 1.0;
}

void lowPass(Pcm& pcm, double cutoff) {
  // The share of the gap to the input closed per sample: 1400 Hz at 44100 gives about 0.18.
  double a = 1.0 - std::exp(-2.0 * M_PI * cutoff / pcm.rate);
  double y = 0;
  for (float& s : pcm.data) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

void highPass(Pcm& pcm, double cutoff) {
  double a = std::exp(-2.0 * M_PI * cutoff / pcm.rate);
  double prevX = 0, y = 0;
  for (float& s : pcm.data) {
    double x = s;
    // Only changes in the input feed y, so a constant offset decays to zero.
    y = a * (y + x - prevX);
    prevX = x;
    s = static_cast<float>(y);
  }
}

void normalize(Pcm& pcm, double peak) {
  float m = 0;
  for (float s : pcm.data) m = std::max(m, std::fabs(s));
  // A silent buffer stays as it is, which avoids dividing by zero.
  if (m <= 0) return;
  float k = static_cast<float>(peak / m);
  for (float& s : pcm.data) s *= k;
}

// The new first sample equals the one that followed the last kept sample, so playback runs on
// across the seam. 1.3 s with a 0.1 s fade becomes 1.2 s. A buffer no longer than two fades is
// left unchanged.
void makeLoop(Pcm& pcm, double fade) {
  size_t n = static_cast<size_t>(fade * pcm.rate) * static_cast<size_t>(pcm.channels);
  if (n == 0 || pcm.data.size() <= 2 * n) return;
  size_t keep = pcm.data.size() - n;
  for (size_t i = 0; i < n; ++i) {
    double w = static_cast<double>(i) / static_cast<double>(n);
    pcm.data[i] = static_cast<float>(pcm.data[i] * w + pcm.data[keep + i] * (1.0 - w));
  }
  pcm.data.resize(keep);
}

void fadeEdges(Pcm& pcm, double seconds) {
  // Capped at half the buffer so the two fades cannot overlap.
  size_t n = std::min(pcm.frames() / 2, static_cast<size_t>(seconds * pcm.rate));
  size_t ch = static_cast<size_t>(pcm.channels);
  size_t frames = pcm.frames();
  for (size_t i = 0; i < n; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(n);
    for (size_t c = 0; c < ch; ++c) {
      pcm.data[i * ch + c] *= w;
      pcm.data[(frames - 1 - i) * ch + c] *= w;
    }
  }
}

Pcm resample(const Pcm& pcm, int rate) {
  Pcm out;
  out.rate = rate;
  if (pcm.rate == rate || pcm.data.empty()) {
    out.data = pcm.data;
    return out;
  }
  const double step = static_cast<double>(pcm.rate) / rate;  // input samples per output sample
  // Going down lowers the cutoff and widens the reach: 88200 to 44100 gives step 2, cutoff 0.5 and
  // 32 input samples each side.
  const double cutoff = std::min(1.0, 1.0 / step);           // of the input's Nyquist band
  const int half = 16;                                       // taps each side, at the input rate
  const double reach = half / cutoff;
  size_t frames = static_cast<size_t>(static_cast<double>(pcm.data.size()) / step);
  out.data.resize(frames);
  const long last = static_cast<long>(pcm.data.size()) - 1;
  for (size_t i = 0; i < frames; ++i) {
    double at = static_cast<double>(i) * step;
    long first = static_cast<long>(std::ceil(at - reach)), end = static_cast<long>(std::floor(at + reach));
    double sum = 0, weights = 0;
    for (long k = std::max(0L, first); k <= std::min(last, end); ++k) {
      double x = (static_cast<double>(k) - at) * cutoff;
      double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
      // A Blackman window, which brings the kernel to zero at its ends.
      double window = 0.42 + 0.5 * std::cos(M_PI * x / half) + 0.08 * std::cos(2 * M_PI * x / half);
      double w = sinc * window;
      sum += w * pcm.data[static_cast<size_t>(k)];
      weights += w;
    }
    // Dividing by the weights keeps the level right near the ends, where part of the kernel falls
    // outside the input.
    out.data[i] = static_cast<float>(weights != 0 ? sum / weights : 0.0);
  }
  return out;
}

void trimSilence(Pcm& pcm, double threshold, double margin) {
  size_t n = pcm.data.size(), first = 0, last = n;
  while (first < n && std::fabs(pcm.data[first]) < threshold) ++first;
  while (last > first && std::fabs(pcm.data[last - 1]) < threshold) --last;
  size_t keep = static_cast<size_t>(margin * pcm.rate);
  // Tested first because the unsigned subtraction would wrap below zero.
  first = first > keep ? first - keep : 0;
  last = std::min(n, last + keep);
  pcm.data = std::vector<float>(pcm.data.begin() + static_cast<long>(first),
                                pcm.data.begin() + static_cast<long>(last));
}

}  // namespace gen
