// Fixed places, zones, steps and timings of the rinse scene. Design units
// unless a name says engine units (the far points, where the window size does
// not matter).
#pragma once

#include "engine/base/geometry.h"

namespace phase3 {

/// The tools as selectedTool holds them (any order).
enum class Tool : int {
  kNone = 0,
  kShower = 1,
  kRemover = 2,
  kSyringe = 3,
  kCotton = 4,
};

/// The syringe on the swelling, as swellStage holds it (the dump writes the number).
enum class SwellStage : int {
  kFree = 1,    // no syringe seated: one may be carried onto a swelling
  kSeated = 2,  // a syringe is seated; the finger pulls its plunger
};

// z-orders in the scene layer (or the named patient layer).
inline constexpr int kShowerZ = 25;
inline constexpr int kParticlesZ = 20;
inline constexpr int kMarkerZ = 15;  // tool layer
inline constexpr int kToolZ = 15;
inline constexpr int kBinBackZ = 14;
inline constexpr int kBinFrontZ = 24;
inline constexpr int kBurstZ = 20;

// --- water tools ------------------------------------------------------------------------------

/// Where the picked tools wait for the finger.
inline constexpr gw::Vec2 kShowerPicked{95, 607};
inline constexpr gw::Vec2 kRemoverPicked{115, 450};
/// The water stream's emitter, from the shower's position.
inline constexpr gw::Vec2 kStreamOffset{55, 50};
inline constexpr gw::Vec2 kStreamParked{456465570.0f, 546564540.0f};  // engine units

/// A rectangle of touch points, all bounds exclusive.
struct Zone {
  float left, right, bottom, top;
};
/// The shower is carried below this y; it pours inside its zone.
inline constexpr float kShowerCarryTop = 580;
inline constexpr Zone kShowerZone{150, 525, 240, 480};
/// The remover is carried below this y; it drains inside its zone.
inline constexpr float kRemoverCarryTop = 394;
inline constexpr Zone kRemoverZone{101, 358, 340, 400};

/// Timer keys of the per-frame fill and drain.
inline constexpr const char* kWaterInKey = "Water_In";
inline constexpr const char* kWaterOutKey = "Water_Out";
/// Change of the water level per frame, in design scale.
inline constexpr double kWaterStep = 0.008;
/// The drained burst shows at or below this level (design scale).
inline constexpr double kNearlyEmpty = 0.2;

// --- swell remover ----------------------------------------------------------------------------

inline constexpr gw::Vec2 kMarkerLeft{266, 420};
inline constexpr gw::Vec2 kMarkerRight{524, 420};
/// The syringe and the cotton come to the finger right of this x.
inline constexpr float kToolsFromX = 160;
// Offsets of the syringe's parts and its hidden tip from the barrel.
inline constexpr float kNeedleAbove = 59;
inline constexpr float kFillAbove = 40;
inline constexpr float kPlungerBelow = 17;
inline constexpr float kTipAbove = 120;
/// Where the barrel sits on the left and on the right swelling.
inline constexpr gw::Vec2 kSeatLeft{266, 300};
inline constexpr gw::Vec2 kSeatRight{524, 300};
/// The syringe waits here (engine units) until it is carried.
inline constexpr gw::Vec2 kSyringeWaiting{45646, 456456};
/// Where the tip and the marker go when the syringe is seated (engine units).
inline constexpr gw::Vec2 kSeatedAway{45646, 456456};
/// Where the tip goes once the syringe is seated or put away (engine units).
inline constexpr gw::Vec2 kTipGone{4556456, 564564540.0f};
/// Where a treated swelling goes (engine units).
inline constexpr gw::Vec2 kSwellingGone{6464, 464654};
/// Per downward move of the finger on the plunger (design units and scales).
inline constexpr float kPlungerStep = 1;
inline constexpr double kFillStep = 0.02;
inline constexpr double kShrinkStep = 0.02;

// --- cotton -----------------------------------------------------------------------------------

inline constexpr int kDirtStep = 5;
inline constexpr gw::Vec2 kSpotGone{456456, 4564564};  // engine units

// --- dustbin ----------------------------------------------------------------------------------

inline constexpr gw::Vec2 kDustbin{671, 188};
inline constexpr gw::Vec2 kSyringeInBin{628, 160};
inline constexpr float kSyringeJump = 250;
inline constexpr gw::Vec2 kCottonInBin{628, 150};
inline constexpr float kCottonJump = 200;
inline constexpr float kThrow = 0.5f;

// --- putting away -----------------------------------------------------------------------------

/// Where a dropped water tool slides to (engine x; the y is the finger's).
inline constexpr float kAwayX = -500;
inline constexpr float kAwayMove = 0.5f;

}  // namespace phase3
