// Opening and closing the mixer's output. A window opens the real sound device
// and falls back to SDL's dummy driver when there is none; headless runs use
// the dummy driver straight away. With no device at all the game runs silent.
#pragma once

#include "engine/audio/pcm.h"

namespace gw {

enum class AudioDeviceKind {
  kReal,   // the system's device (SDL_AUDIODRIVER still chooses), dummy if it fails
  kDummy,  // SDL's dummy driver: mixing runs, nothing is heard
};

/// Opens SDL audio and the mixer (float samples); fills format with the rate and channels it runs at. Returns
/// false when neither the device nor the dummy driver opened (one error line logged); the game then runs
/// silent.
bool openAudioDevice(AudioDeviceKind kind, PcmFormat& format);
/// Closes the mixer and SDL audio (pair of openAudioDevice).
void closeAudioDevice();

}  // namespace gw
