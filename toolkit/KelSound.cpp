/*
 * Passes each sound call straight to the director's audio engine, holding no state of its own, so
 * volumes, loaded files and effect ids all live in that engine.
 */
#include "toolkit/KelSound.h"

#include "engine/platform/director.h"

namespace {
// Asks the director anew on each call instead of keeping a reference, so these functions need no
// setup and no order among themselves.
gw::AudioEngine& audio() {
  return gw::Director::get().audio();
}
}  // namespace

void KelSound::applyPreloadMusic(const std::string& file) {
  audio().preloadMusic(file);
}
void KelSound::playMusic(const std::string& file, bool loop) {
  audio().playMusic(file, loop);
}
void KelSound::stopMusic(bool release) {
  audio().stopMusic(release);
}
void KelSound::pauseMusic() {
  audio().pauseMusic();
}
void KelSound::resumeMusic() {
  audio().resumeMusic();
}
void KelSound::rewindMusic() {
  audio().rewindMusic();
}
bool KelSound::checkPlayMusic() {
  return audio().willPlayMusic();
}
bool KelSound::checkMusicPlaying() {
  return audio().isMusicPlaying();
}
float KelSound::fetchMusicVolume() {
  return audio().musicVolume();
}
void KelSound::applyMusicVolume(float volume) {
  audio().setMusicVolume(volume);
}
float KelSound::fetchEffectsVolume() {
  return audio().effectsVolume();
}
void KelSound::applyEffectsVolume(float volume) {
  audio().setEffectsVolume(volume);
}
// The returned id is what pauseEffect, resumeEffect and stopEffect take. A caller that drops it
// can no longer address this one play, which matters most for a looping effect.
unsigned KelSound::playEffect(const std::string& file, bool loop) {
  return audio().playEffect(file, loop);
}
void KelSound::pauseEffect(unsigned id) {
  audio().pauseEffect(id);
}
void KelSound::resumeEffect(unsigned id) {
  audio().resumeEffect(id);
}
void KelSound::stopEffect(unsigned id) {
  audio().stopEffect(id);
}
void KelSound::pauseAllEffects() {
  audio().pauseAllEffects();
}
void KelSound::resumeAllEffects() {
  audio().resumeAllEffects();
}
void KelSound::stopAllEffects() {
  audio().stopAllEffects();
}
void KelSound::preloadEffect(const std::string& file) {
  audio().preloadEffect(file);
}
void KelSound::unloadEffect(const std::string& file) {
  audio().unloadEffect(file);
}
