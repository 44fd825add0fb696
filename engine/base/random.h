// The process-wide 32-bit random source (seeded from the clock unless the host
// passes --seed).
#pragma once

#include <cstdint>

namespace gw {

/// Next 32-bit value of the process-wide source.
uint32_t random32();
/// Re-seeds the process-wide source.
void seedRandom(uint32_t seed);
/// Uniform float in [0, 1).
float random01();
/// Uniform float in [-1, 1).
float randomMinus1To1();

}  // namespace gw
