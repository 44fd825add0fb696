/*
 * Forwards each call to the audio engine of the Director, keeping no sound state outside Loops. A
 * Loops object collects the ids of the loops it starts, so its owner can stop those and leave
 * other sounds playing.
 */
#include "scenes/shared/sound.h"

#include "engine/audio/audio_engine.h"
#include "engine/platform/director.h"

namespace sound {

namespace {
gw::AudioEngine& audio() {
  return gw::Director::get().audio();
}
}  // namespace

uint32_t effect(const std::string& file) {
  return audio().playEffect(file);
}
uint32_t loopEffect(const std::string& file) {
  return audio().playEffect(file, true);
}
void stopAllEffects() {
  audio().stopAllEffects();
}
void pauseEffect(uint32_t id) {
  audio().pauseEffect(id);
}
void resumeEffect(uint32_t id) {
  audio().resumeEffect(id);
}
void stopEffect(uint32_t id) {
  audio().stopEffect(id);
}
void setEffectsVolume(float volume) {
  audio().setEffectsVolume(volume);
}
void pauseMusic() {
  audio().pauseMusic();
}
void resumeMusic() {
  audio().resumeMusic();
}

uint32_t Loops::play(const std::string& file) {
  uint32_t id = loopEffect(file);
  // 0 means nothing plays, so there is nothing to stop later.
  if (id != 0) ids_.push_back(id);
  return id;
}

void Loops::stopAll() {
  // Ids of loops that already ended name no sound; stopping them does nothing.
  for (uint32_t id : ids_) stopEffect(id);
  // Emptying the set makes a second stopAll() harmless and lets the object be used again.
  ids_.clear();
}

}  // namespace sound
