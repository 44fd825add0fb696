/*
 * Holds one constant set of values per treatment scene, which SettingsBag keeps by reference and
 * reads whenever its buttons move, the sound is switched or next is pressed. The arrays follow the
 * SettingsButton order.
 */
#include "scenes/treatment/settings_layout.h"

namespace treatment {

namespace {
constexpr std::array<float, kMovingButtons> kNoDelays = {0, 0, 0, 0, 0};
// The lowest visible button leaves first: next at 0.2 s, then sound, characters and home at 0.5 s.
constexpr std::array<float, kMovingButtons> kStaggeredOpen = {0.5f, 0.4f, 0.1f, 0.3f, 0.2f};
// Next must keep the longest delay, because its arrival hides the bag picture.
constexpr std::array<float, kMovingButtons> kStaggeredClose = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};

// The visible buttons stand 120 apart, from 245 down to -115; share gets its own point, far off to
// the right.
constexpr std::array<gw::Vec2, kMovingButtons> column(float share_x, float share_y) {
  return {{{300, 245}, {300, 125}, {share_x, share_y}, {300, 5}, {300, -115}}};
}
}  // namespace

// shareTag must differ from the tags Settings handles, so that a press falls through to its
// default case.
const SettingsLayout kPhase1Settings{
    .openDuration = 0.2f,
    .openDelays = kNoDelays,
    .openPositions = column(454545, -235),
    .closeDelays = kStaggeredClose,
    .nextClosedY = 240,
    .shareTag = 504564564,
    .onVolume = 10,
    .lockedWhileMoving = true,
    .nextScene = navigation::SceneId::kPhase2,
};
const SettingsLayout kPhase2Settings{
    .openDuration = 0.5f,
    .openDelays = kStaggeredOpen,
    .openPositions = column(45456456, -245),
    .closeDelays = kStaggeredClose,
    .nextClosedY = 250,
    .shareTag = 456456456,
    .onVolume = 10,
    .lockedWhileMoving = false,
    .nextScene = navigation::SceneId::kPhase3,
};
const SettingsLayout kPhase3Settings{
    .openDuration = 0.5f,
    .openDelays = kStaggeredOpen,
    .openPositions = column(45456456, -235),
    .closeDelays = kStaggeredClose,
    .nextClosedY = 240,
    .shareTag = 456456456,
    .onVolume = 10,
    .lockedWhileMoving = false,
    .nextScene = navigation::SceneId::kPhase4,
};
const SettingsLayout kPhase4Settings{
    .openDuration = 0.5f,
    .openDelays = kNoDelays,
    .openPositions = column(456546, -245),
    .closeDelays = kNoDelays,
    .nextClosedY = 250,
    .shareTag = 456456456,
    .onVolume = 1,
    .lockedWhileMoving = false,
    .nextScene = navigation::SceneId::kLingoraPhase5,
};

}  // namespace treatment
