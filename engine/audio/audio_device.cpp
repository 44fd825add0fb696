#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"

namespace gw {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;  // ~23 ms: short enough for taps, long enough not to starve

bool openMixer(PcmFormat& format) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Only the rate and channel count may change; the samples stay S16.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 sample_format = 0;
  if (!Mix_QuerySpec(&rate, &sample_format, &channels) || sample_format != AUDIO_S16SYS || channels < 1) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  format = {rate, channels};
  return true;
}

}  // namespace

bool openAudioDevice(AudioDeviceKind kind, PcmFormat& format) {
  if (kind == AudioDeviceKind::kReal) {
    if (openMixer(format)) return true;
    log("no sound device (%s): playing silently", SDL_GetError());
  }
  // Override: an SDL_AUDIODRIVER naming the missing device must not win again.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (openMixer(format)) return true;
  logError("cannot open even the dummy sound driver (%s): no sound", SDL_GetError());
  return false;
}

void closeAudioDevice() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace gw
