// Fixed places, offsets and the step order of the extraction scene. Design
// units unless a name says engine units (the far points, where the window size
// does not matter).
#pragma once

#include "engine/base/geometry.h"

namespace phase2 {

/// The steps in their fixed order, as treatmentStep holds them (the dump writes the number).
enum Step : int {
  kStepMover = 1,    // the mover to the tooth
  kStepLoosen = 2,   // taps on the seated mover loosen the tooth
  kStepRemover = 3,  // the remover to the tooth
  kStepGrip = 4,     // the remover holds the tooth; the lift lets the pull start
  kStepPull = 5,     // the finger pulls the tooth out
  kStepSuction = 6,  // the suction over the blood
  kStepGel = 7,      // the gel sprayed into the socket
  kStepBand = 8,     // the band over the socket
  kStepDone = 9,
};

/// The tools as selectedTool holds them.
enum class Tool : int {
  kNone = 0,
  kMover = 1,
  kRemover = 2,
  kSuction = 3,
  kGel = 4,
  kBand = 5,
};

/// How far the taps on the seated mover came, as moverTapStage holds it (the dump writes the number).
enum class MoverTap : int {
  kFirst = 1,   // the first tap is due: blood shows
  kSecond = 2,  // the second tap is due: the tooth is loose
  kDone = 3,
};

// The room and the mouth.
inline constexpr gw::Vec2 kBackground{384, 512};
inline constexpr gw::Vec2 kPanelLow{384, 0};
inline constexpr gw::Vec2 kPanelHigh{384, 81};
inline constexpr gw::Vec2 kMouthArea{383, 480};
inline constexpr gw::Vec2 kTongueHigh{550, 345};  // the tongue bobs between these two
inline constexpr gw::Vec2 kTongueLow{550, 336};
inline constexpr gw::Vec2 kLowerTeeth{383, 505};
inline constexpr gw::Vec2 kGelEffect{599, 146};
inline constexpr gw::Vec2 kLowerBlood{270, 338};
inline constexpr gw::Vec2 kTooth{270, 355};
inline constexpr gw::Vec2 kUpperTeeth{385, 500};
inline constexpr gw::Vec2 kFaceCloth{384, 512};
inline constexpr gw::Vec2 kSocketBlood{268, 353};

// Far points where used tools, tips and the spray are put out of the way.
inline constexpr gw::Vec2 kSprayStart{456465570.0f, 546564540.0f};  // engine units
inline constexpr gw::Vec2 kOutOfWay{787864, 456456};                // engine units
inline constexpr gw::Vec2 kSprayAway{54564, 645654};                // engine units
inline constexpr gw::Vec2 kHandAway{4456456, 4564566};

// The arrow after a pick.
inline constexpr gw::Vec2 kArrowAtTooth{326, 450};  // mover and remover
inline constexpr gw::Vec2 kArrowAtGum{316, 410};    // suction and gel

/// Where the success sparkles burst.
inline constexpr gw::Vec2 kBurst{384, 733};
inline constexpr int kBurstZ = 20;

// Mover: its tip below the finger, where it sits on the tooth, the hand showing the taps.
inline constexpr gw::Vec2 kMoverTip{0, -250};
inline constexpr gw::Vec2 kMoverSeated{270, 356};
inline constexpr gw::Vec2 kTapHandStart{346, 651};
inline constexpr gw::Vec2 kTapHandTo{176, 634};

// Remover: its tip, where it grips the tooth, the hand showing the pull.
inline constexpr gw::Vec2 kRemoverTip{-30, -170};
inline constexpr gw::Vec2 kRemoverSeated{323, 610};
inline constexpr gw::Vec2 kPullHandStart{401, 458};
inline constexpr gw::Vec2 kPullHandBack{401, 428};
inline constexpr gw::Vec2 kPullHandTo{405, 638};

// The pull: tooth and blood follow the remover until it passes the line.
inline constexpr gw::Vec2 kPulledTooth{-50, -155};
inline constexpr gw::Vec2 kPulledBlood{-50, -150};
inline constexpr float kPulledOutY = 670;

// Suction, gel and band: where each works.
inline constexpr float kSuctionMaxX = 360;  // exclusive
inline constexpr gw::Vec2 kSuctionTip{25, -95};
inline constexpr gw::Vec2 kSprayFromSprayer{-229, -25};
inline constexpr gw::Vec2 kGelLow{437, 378};  // the socket the gel fills, open box
inline constexpr gw::Vec2 kGelHigh{497, 443};
inline constexpr gw::Vec2 kBandLow{300, 335};  // where the band is laid, open box
inline constexpr gw::Vec2 kBandHigh{320, 355};
inline constexpr gw::Vec2 kBandLaid{308, 345};

/// Where the hint picture goes when the room is done.
inline constexpr gw::Vec2 kHintDone{1171, 838};

// Design x the tools slide off to, at the finger's height.
inline constexpr float kPulledAwayX = -475;
inline constexpr float kUsedAwayX = -480;  // suction tip and sprayer once their work is done
inline constexpr float kAwayX = -500;      // a tool put back, the mover once the tooth is loose

}  // namespace phase2
