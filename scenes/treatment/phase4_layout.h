// Fixed places, boxes and timings of the brushing scene. Design units unless a
// name says engine units (the far points, where the window size does not
// matter, and the brush sound's box).
#pragma once

#include <array>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "layouts/germ_layouts.h"

namespace phase4 {

/// The tools as selectedTool holds them (any order).
enum class Tool : int {
  kNone = 0,
  kFreshener = 1,
  kTongueCleaner = 2,
  kWaterRemover = 3,
  kShower = 4,
  kToothBrush = 5,
};

/// A box with open bounds: a point on an edge is outside.
struct OpenBox {
  float left, bottom, right, top;
  constexpr bool inside(gw::Vec2 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
  /// The same box with its x scaled by sx and its y by sy.
  constexpr OpenBox scaled(float sx, float sy) const {
    return {left * sx, bottom * sy, right * sx, top * sy};
  }
};

// z-orders in the scene layer.
inline constexpr int kToolZ = 15;
inline constexpr int kBrushSudsZ = 14;
inline constexpr int kSprayZ = 20;
inline constexpr int kHoseToolZ = 25;  // water remover and shower
inline constexpr int kRewardZ = 20;

// --- germs -----------------------------------------------------------------------------------------

// The layouts they stand in (layouts/germ_layouts.h, shared with the asset pack's preview).
using germ_layouts::kGermCount;
using germ_layouts::kGermLayouts;
inline constexpr gw::Vec2 kGermStart{526, 444};
/// The pause before each germ's twitch, so they twitch out of step.
inline constexpr std::array<float, kGermCount> kGermPulseDelays = {2, 1.5f, 3, 1.2f, 2.2f};
inline constexpr int kGermTwitches = 8;  // alternating 0.9 and 1.0 of the design scale
inline constexpr float kGermTwitch = 0.08f;
/// The colour a germ bursts in.
inline constexpr std::array<gw::Color3B, kGermCount> kGermTints = {
    {{126, 20, 28}, {48, 56, 150}, {126, 20, 28}, {150, 200, 83}, {48, 56, 150}}};
inline constexpr float kBlastFrame = 0.3f;
inline constexpr gw::Vec2 kGermGone{564645, 4564};  // engine units
/// germHits starts at 1; every hit that takes it past this sparkles.
inline constexpr int kGermRewardAfter = 5;

// --- foam ------------------------------------------------------------------------------------------

inline constexpr int kBubbleCount = 18;
inline constexpr gw::Vec2 kBubbleStart{564564, 456456};
inline constexpr std::array<gw::Vec2, kBubbleCount> kBubblePlaces = {{
    {246.27f, 365.25f},
    {278.26f, 331.32f},
    {327.11f, 308.41f},
    {372.06f, 309.27f},
    {418.96f, 316.41f},
    {466.94f, 331.32f},
    {507.79f, 347.31f},
    {537.72f, 377.14f},
    {521.83f, 484.98f},
    {476.88f, 481.09f},
    {416.04f, 481.09f},
    {365.04f, 494.06f},
    {315.22f, 496.01f},
    {268.21f, 496.01f},
    {245.3f, 468.99f},
    {360.06f, 484.12f},
    {425.01f, 350.34f},
    {302.14f, 356.17f},
}};
inline constexpr float kBubbleSmall = 0.8f;
inline constexpr int kFoamStep = 5;
inline constexpr int kFoamFull = 250;  // every bubble at least this: brushing is done
inline constexpr int kFoamGone = 5;    // every bubble at most this: rinsing is done

// --- tools -----------------------------------------------------------------------------------------

inline constexpr gw::Vec2 kParticlesWaiting{456465570.0f, 546564540.0f};  // engine units
inline constexpr gw::Vec2 kWaterRemoverPicked{107, 465};
inline constexpr gw::Vec2 kShowerPicked{103, 584};
inline constexpr float kHoseToolRotation = -20;

// Freshener.
inline constexpr float kSprayAbove = 60;
inline constexpr float kSprayAboveAway = 30;

// Tongue cleaner.
inline constexpr gw::Vec2 kCleanerTipOffset{-200, 60};
inline constexpr int kDirtStep = 5;
inline constexpr gw::Vec2 kDirtGone{6546345, 465564};        // engine units
inline constexpr gw::Vec2 kCleanerTipGone{45646, 45645644};  // engine units

// Water remover: follows below kDrainFollowBelow, drains inside the box (open bounds).
inline constexpr float kDrainFollowBelow = 394;
inline constexpr OpenBox kDrainBox{101, 338, 358, 413};
inline constexpr float kDrainedScale = 0.2f;

// Shower: follows below kRinseFollowBelow, rinses inside the box (open bounds).
inline constexpr float kRinseFollowBelow = 580;
inline constexpr OpenBox kRinseBox{157, 210, 524, 470};
inline constexpr gw::Vec2 kShowerSprayOffset{55, 50};
inline constexpr gw::Vec2 kShowerTipOffset{90, 25};
inline constexpr float kShowerSprayAway = 50;
inline constexpr gw::Vec2 kShowerTipGone{5464564, 5646445};  // engine units

// Tooth brush: the head 200 left of the finger; the sound's box is in engine units (open bounds).
inline constexpr gw::Vec2 kBrushHeadOffset{-200, 0};
inline constexpr OpenBox kBrushSoundBox{410, 277, 765, 485};
inline constexpr gw::Vec2 kBrushHeadGone{456564, 4566465};  // engine units

// Water level, in steps of the design scale per frame.
inline constexpr float kWaterStep = 0.008f;

/// Where a dropped tool slides to (engine x; the y is the finger's).
inline constexpr float kAwayX = -500;
inline constexpr float kAwayMove = 0.5f;

}  // namespace phase4
