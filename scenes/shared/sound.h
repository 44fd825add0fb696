// The audio calls every scene makes, in one place (the toolkit's KelSound is not for scenes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

/// Plays an effect once; returns its id (0 when nothing plays).
uint32_t effect(const std::string& file);
/// Stops every playing effect.
void stopAllEffects();
/// Pauses one effect by its id (nothing for an id that names no sound).
void pauseEffect(uint32_t id);
/// Resumes one paused effect by its id.
void resumeEffect(uint32_t id);
/// Stops one effect by its id.
void stopEffect(uint32_t id);

/// The looping effects one scene started: leaving the scene stops them (and only them, so the
/// select sound of the button that leaves is still heard).
class Loops {
 public:
  /// Plays an effect over and over until it is stopped and keeps its id (0 when nothing plays).
  uint32_t play(const std::string& file);
  /// Stops every loop played through this set.
  void stopAll();

 private:
  std::vector<uint32_t> ids_;
};

}  // namespace sound
