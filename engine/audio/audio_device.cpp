#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/base/log.h"

namespace gw {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;  // ~23 ms: short enough for taps, long enough not to starve

// Starts SDL audio, on the dummy driver when asked. Audio may already run (an
// earlier SDL_Init) on another driver: then it is switched in place.
bool startAudio(bool dummy) {
  // Override: an SDL_AUDIODRIVER naming the missing device must not win again.
  if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The hint is read only while starting: drop it so a later open tries the real device again.
  if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) return false;
  const char* current = SDL_GetCurrentAudioDriver();
  if (dummy && (!current || std::strcmp(current, "dummy") != 0) && SDL_AudioInit("dummy") != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool openMixer(PcmFormat& format) {
  // Only the rate and channel count may change. The mixer runs in float, whose sums
  // are not clamped, so the output limiter sees the real peaks (SDL converts for the device).
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kChannels, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
    return false;
  int rate = 0, channels = 0;
  Uint16 sample_format = 0;
  if (!Mix_QuerySpec(&rate, &sample_format, &channels) || sample_format != AUDIO_F32SYS || channels < 1) {
    Mix_CloseAudio();
    return false;
  }
  format = {rate, channels};
  return true;
}

bool startAndOpen(bool dummy, PcmFormat& format) {
  if (!startAudio(dummy)) return false;
  if (openMixer(format)) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

bool openAudioDevice(AudioDeviceKind kind, PcmFormat& format) {
  if (kind == AudioDeviceKind::kReal) {
    if (startAndOpen(false, format)) return true;
    log("no sound device (%s): playing silently", SDL_GetError());
  }
  if (startAndOpen(true, format)) return true;
  logError("cannot open even the dummy sound driver (%s): no sound", SDL_GetError());
  return false;
}

void closeAudioDevice() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace gw
