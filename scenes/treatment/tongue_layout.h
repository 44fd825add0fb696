// The tongue room's fixed layout: where the targets lie, where each tool waits
// and what it shows. Positions in design units unless marked engine units.
#pragma once

#include <array>

#include "engine/base/geometry.h"

namespace tongue {

/// The four tools, in the order of their buttons (left to right).
enum Tool { kLaser, kDrill, kCotton, kTube, kToolCount };

struct ToolButton {
  const char* image;      // the button's own picture
  gw::Vec2 row;           // where the button slides to
  float showDelay;        // seconds before it slides out
  const char* hintImage;  // the hint shown while the tool is out
};

inline constexpr std::array<ToolButton, kToolCount> kButtons = {{
    {"BTN_Laser.png", {135, 85}, 0.4f, "Hint_Laser1.png"},
    {"BTN_BugDrill.png", {285, 85}, 0.5f, "Hint_BugDrill.png"},
    {"BTN_CottonStick.png", {435, 85}, 0.6f, "Hint_CottonStick.png"},
    {"BTN_Tube.png", {585, 85}, 0.7f, "Hint_Tube.png"},
}};
inline constexpr const char* kBlankButton = "blank_button.png";
/// Every button menu starts here, hidden, then slides to its row.
inline constexpr gw::Vec2 kButtonStart{85, 85};

inline constexpr std::array<gw::Vec2, 3> kPimples = {{{333, 561}, {232, 370}, {583, 210}}};
inline constexpr std::array<gw::Vec2, 4> kBugs = {{{144, 799}, {587, 719}, {503, 531}, {96, 490}}};
inline constexpr std::array<gw::Vec2, 3> kDustSpots = {{{364, 734}, {703, 520}, {333, 243}}};
inline constexpr std::array<gw::Vec2, 2> kWounds = {{{128, 532}, {675, 330}}};

/// Start colour of each bug's burst (0-255 per channel).
struct Rgb {
  float r, g, b;
};
inline constexpr std::array<Rgb, 4> kBugBurstColours = {
    {{60, 114, 0}, {241, 50, 16}, {206, 30, 12}, {29, 47, 49}}};

inline constexpr gw::Vec2 kCentre{384, 512};
inline constexpr gw::Vec2 kNextMenu{70, 850};
inline constexpr gw::Vec2 kJoystick{690, 870};
/// The hint waits far above the screen, comes in to kHintShown and leaves to kHintAway.
inline constexpr gw::Vec2 kHintStart{-93, 245000000};
inline constexpr gw::Vec2 kHintShown{93, 246};
inline constexpr gw::Vec2 kHintAway{-93, 246};
/// Tools wait here while unused (engine units, not converted).
inline constexpr gw::Vec2 kToolsAway{10000, 10000};

/// The laser stays at or below this height; its beam then shines at kLaserBeamLow.
inline constexpr float kLaserCeiling = 500;
inline constexpr float kLaserBeamLow = 645;
/// The beam's offset from the finger.
inline constexpr gw::Vec2 kLaserBeamOffset{85, 145};

/// One qualifying move lowers a target's opacity by this much.
inline constexpr int kFadeStep = 3;
/// Spotlight speed per frame, in engine units.
inline constexpr float kSpotlightStep = 5;

inline constexpr const char* kLaserSound = "Laser.m4a";
inline constexpr const char* kDrillSound = "Dril.m4a";
inline constexpr const char* kScrubSound = "scrab.mp3";
inline constexpr const char* kTubeSound = "ToungClener_Sound.m4a";
inline constexpr const char* kSmile = "Smile_Clean_Girl_Boy.mp3";

inline constexpr const char* kPimpleBurst = "Pimple_Remove_Paticals.plist";
inline constexpr const char* kBugBurst = "Bug_Blast.plist";
inline constexpr const char* kDirtBurst = "Dirt_Clining_Particals.plist";
inline constexpr const char* kStars = "starsExplosion.plist";

}  // namespace tongue
