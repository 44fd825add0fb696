// The process-wide values that carry state from scene to scene. They live for
// the process only: every start begins with patient 1 and sound on.
#pragma once

#include <cstdint>

/// The patient picked on the character selection screen, 1 to 4.
extern uint32_t Which_Character;
/// The app-wide sound switch: 1 on, 0 off.
extern int32_t music;
