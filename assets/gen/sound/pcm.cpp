#include "sound/pcm.h"

#include <algorithm>
#include <cmath>

namespace gen {

Pcm silence(double seconds) {
  Pcm p;
  p.data.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
  return p;
}

void addTone(Pcm& pcm, double start, double length, double gain, const std::function<double(double)>& f) {
  size_t first = static_cast<size_t>(std::max(0.0, start) * pcm.rate);
  size_t count = static_cast<size_t>(length * pcm.rate);
  for (size_t i = 0; i < count && first + i < pcm.data.size(); ++i) {
    double t = static_cast<double>(i) / pcm.rate;
    pcm.data[first + i] += static_cast<float>(gain * f(t));
  }
}

double envAD(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double envWindow(double t, double length, double edge) {
  if (t < 0 || t > length) return 0;
  double a = std::min(1.0, t / edge);
  double b = std::min(1.0, (length - t) / edge);
  return std::min(a, b);
}

double noise(unsigned n, unsigned seed) {
  unsigned x = n * 747796405u + seed * 2891336453u + 1u;
  x ^= x >> 17;
  x *= 0xed5ad4bbu;
  x ^= x >> 11;
  x *= 0xac4c1b51u;
  x ^= x >> 15;
  return (x >> 8) / 8388608.0 - 1.0;
}

void lowPass(Pcm& pcm, double cutoff) {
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
    y = a * (y + x - prevX);
    prevX = x;
    s = static_cast<float>(y);
  }
}

void normalize(Pcm& pcm, double peak) {
  float m = 0;
  for (float s : pcm.data) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  float k = static_cast<float>(peak / m);
  for (float& s : pcm.data) s *= k;
}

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

}  // namespace gen
