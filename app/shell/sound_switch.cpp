/*
 * Carries the shared switch over to a scene's button and the audio engine. Music is paused, not
 * stopped, so that switching on can resume it.
 */
#include "app/shell/sound_switch.h"

#include "app/shell/globals.h"
#include "engine/platform/director.h"

namespace sound_switch {

namespace {
gw::AudioEngine& audio() {
  return gw::Director::get().audio();
}
}  // namespace

void applyAtBuild(float onVolume, const ShowState& show, bool pauseMusicWhenOff) {
  if (music == 1) {
    if (show) show(true);
    audio().resumeMusic();
    audio().setEffectsVolume(onVolume);
  } else if (music == 0) {
    if (show) show(false);
    if (pauseMusicWhenOff) audio().pauseMusic();
    audio().setEffectsVolume(0);
  }
}

// Any value other than 1 counts as off here, so toggling from it turns the sound on.
void toggle(float onVolume, const ShowState& show) {
  if (music == 1) {
    if (show) show(false);
    audio().pauseMusic();
    audio().setEffectsVolume(0);
    music = 0;
  } else {
    if (show) show(true);
    audio().resumeMusic();
    audio().setEffectsVolume(onVolume);
    music = 1;
  }
}

}  // namespace sound_switch
