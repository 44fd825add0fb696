// Per-scene values of the settings bag: how its buttons drop out and go back,
// the share button's tag, the effects volume "on" means, whether the bag button
// is locked while the buttons move, and the scene "next" leads to.
#pragma once

#include <array>

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"

namespace treatment {

/// The five moving buttons, in this order in every array below.
enum SettingsButton { kHome, kCharacters, kShare, kSound, kNext, kMovingButtons };

struct SettingsLayout {
  float openDuration;
  std::array<float, kMovingButtons> openDelays;
  std::array<gw::Vec2, kMovingButtons> openPositions;  // menu offsets
  std::array<float, kMovingButtons> closeDelays;
  float nextClosedY;  // next waits here below the closed bag (the others at kSettingsClosed)
  int shareTag;
  float onVolume;                 // effects volume while the sound is on
  bool lockedWhileMoving;         // the bag button is off until the buttons arrive (setEnableAll)
  navigation::SceneId nextScene;  // the scene "next" opens
};

extern const SettingsLayout kPhase1Settings;
extern const SettingsLayout kPhase2Settings;
extern const SettingsLayout kPhase3Settings;
extern const SettingsLayout kPhase4Settings;

inline constexpr gw::Vec2 kSettingsClosed{300, 380};
inline constexpr gw::Vec2 kNextStart{300, 250};
inline constexpr gw::Vec2 kSettingsPicture{684, 817};
inline constexpr float kSettingsCloseMove = 0.3f;

inline constexpr int kSettingsTag = 5000;
inline constexpr int kHomeTag = 5001;
inline constexpr int kCharactersTag = 5002;
inline constexpr int kSoundTag = 5004;
inline constexpr int kNextTag = 5005;

}  // namespace treatment
