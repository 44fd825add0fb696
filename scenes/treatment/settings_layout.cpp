#include "scenes/treatment/settings_layout.h"

namespace treatment {

namespace {
constexpr std::array<float, kMovingButtons> kNoDelays = {0, 0, 0, 0, 0};
constexpr std::array<float, kMovingButtons> kStaggeredOpen = {0.5f, 0.4f, 0.1f, 0.3f, 0.2f};
constexpr std::array<float, kMovingButtons> kStaggeredClose = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};

constexpr std::array<gw::Vec2, kMovingButtons> column(float share_x, float share_y) {
  return {{{300, 245}, {300, 125}, {share_x, share_y}, {300, 5}, {300, -115}}};
}
}  // namespace

const SettingsLayout kPhase1Settings{
    0.2f, kNoDelays, column(454545, -235),        kStaggeredClose, 240, 504564564,
    10,   true,      navigation::SceneId::kPhase2};
const SettingsLayout kPhase2Settings{
    0.5f, kStaggeredOpen, column(45456456, -245),      kStaggeredClose, 250, 456456456,
    10,   false,          navigation::SceneId::kPhase3};
const SettingsLayout kPhase3Settings{
    0.5f, kStaggeredOpen, column(45456456, -235),      kStaggeredClose, 240, 456456456,
    10,   false,          navigation::SceneId::kPhase4};
const SettingsLayout kPhase4Settings{0.5f,      kNoDelays, column(456546, -245),
                                     kNoDelays, 250,       456456456,
                                     1,         false,     navigation::SceneId::kLingoraPhase5};

}  // namespace treatment
