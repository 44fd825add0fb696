/*
 * Serves either system time or a counter that moves only when told to.
 */
#include "engine/base/clock.h"

#include <chrono>

namespace gw {

namespace {
bool g_virtual = false;
// Kept as a double so fractions add up: two advances of 16.5 ms give 33, not 32.
double g_virtual_ms = 0;
}  // namespace

int64_t clockMillis() {
  if (g_virtual) return static_cast<int64_t>(g_virtual_ms);
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void useVirtualClock(int64_t startMillis) {
  g_virtual = true;
  g_virtual_ms = static_cast<double>(startMillis);
}

void useRealClock() { g_virtual = false; }
bool clockIsVirtual() { return g_virtual; }

void advanceClock(double millis) {
  if (g_virtual) g_virtual_ms += millis;
}

}  // namespace gw
