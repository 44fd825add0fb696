/*
 * Draws every number from one Mersenne Twister, so reseeding restarts the whole sequence.
 */
#include "engine/base/random.h"

#include <chrono>
#include <random>

namespace gw {

namespace {
std::mt19937& source() {
  static std::mt19937 engine(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return engine;
}
}  // namespace

uint32_t random32() { return source()(); }
void seedRandom(uint32_t seed) { source().seed(seed); }
// 24 bits fit a float exactly, so the largest value, 16777215 / 16777216, stays below 1.
float random01() { return static_cast<float>(random32() >> 8) / 16777216.0f; }
float randomMinus1To1() { return random01() * 2 - 1; }

}  // namespace gw
