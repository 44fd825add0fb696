// KelSound: the toolkit's sound calls, each the audio module's operation of
// the same meaning (Director::get().audio()). Volumes are clamped to 0-1 there.
#pragma once

#include <string>

struct KelSound {
  /// Decodes the background music now so its play starts at once.
  static void applyPreloadMusic(const std::string& file);
  /// Plays the background music from its start; looping only when asked.
  static void playMusic(const std::string& file, bool loop = false);
  /// Stops the background music; release also frees its data.
  static void stopMusic(bool release = false);
  /// Pauses the background music where it is.
  static void pauseMusic();
  /// Continues the background music from where it was paused.
  static void resumeMusic();
  /// Back to the start of the background music.
  static void rewindMusic();
  /// Whether background music is loaded and would play.
  static bool checkPlayMusic();
  /// Whether the background music is playing now.
  static bool checkMusicPlaying();
  /// The background-music volume, 0-1.
  static float fetchMusicVolume();
  /// Sets the background-music volume.
  static void applyMusicVolume(float volume);
  /// The effects volume, 0-1.
  static float fetchEffectsVolume();
  /// Sets the volume of every effect.
  static void applyEffectsVolume(float volume);
  /// Plays an effect (looping only when asked); returns its id.
  static unsigned playEffect(const std::string& file, bool loop = false);
  /// Pauses the effect with this id.
  static void pauseEffect(unsigned id);
  /// Resumes the effect with this id.
  static void resumeEffect(unsigned id);
  /// Stops the effect with this id.
  static void stopEffect(unsigned id);
  /// Pauses every effect.
  static void pauseAllEffects();
  /// Resumes every effect.
  static void resumeAllEffects();
  /// Stops every effect.
  static void stopAllEffects();
  /// Decodes and keeps an effect so its first play starts at once.
  static void preloadEffect(const std::string& file);
  /// Frees a kept effect (stopping its plays).
  static void unloadEffect(const std::string& file);
};
