// The engine's millisecond time of day: real in a window, virtual in headless
// runs and tests (advanced by the frame loop, 1000/60 ms per frame).
#pragma once

#include <cstdint>

namespace gw {

/// Milliseconds of the engine clock.
int64_t clockMillis();
/// Switches the clock to virtual time starting at `startMillis`.
void useVirtualClock(int64_t startMillis = 0);
/// Switches the clock back to real time.
void useRealClock();
/// Whether the clock is virtual.
bool clockIsVirtual();
/// Advances the virtual clock (no effect on the real clock).
void advanceClock(double millis);

}  // namespace gw
