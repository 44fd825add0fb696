// Fixed places, offsets and timings of the examination scene. Design units
// unless a name says engine units (the far points, where the window size does
// not matter).
#pragma once

#include "engine/base/geometry.h"

namespace phase1 {

/// The steps in their fixed order, as treatmentStep holds them (the dump writes the number).
enum Step : int {
  kStepFilmHolder = 1,   // the film holder to the tooth
  kStepXray = 2,         // the x-ray machine to the cheek
  kStepSkinWrapper = 3,  // the wrapper laid on the gum, then peeled by the finger
  kStepRubbing = 4,      // the rubbing tool over the blood
  kStepInjection = 5,    // the injection to the gum
  kStepPush = 6,         // the finger pushes the plunger
};

/// The tools as selectedTool holds them; each is due at the step of its number.
enum class Tool : int {
  kNone = 0,
  kFilmHolder = 1,
  kXray = 2,
  kSkinWrapper = 3,
  kRubbing = 4,
  kInjection = 5,
};

// z-orders in the scene layer (or the named patient layer).
inline constexpr int kHintZ = 45;
inline constexpr int kToolZ = 15;
inline constexpr int kTipZ = 10;
inline constexpr int kXrayTargetZ = 24;
inline constexpr int kXrayMachineZ = 25;
inline constexpr int kWrapperZ = 10;          // tool layer
inline constexpr int kInjectionTargetZ = 15;  // tool layer
inline constexpr int kSparkleZ = 20;
inline constexpr int kXrayFilmZ = 40;  // over the room and the patient, under the hint picture

// Film holder.
inline constexpr gw::Vec2 kFilmLowerPlaced{269, 361};
inline constexpr gw::Vec2 kFilmUpperPlaced{269, 351};
inline constexpr float kFilmUpperBelow = 10;

// X-ray machine, its band and its timer.
inline constexpr gw::Vec2 kXrayPlace{100, 380};
inline constexpr float kXrayBandLow = 370;    // exclusive
inline constexpr float kXrayBandHigh = 390;   // exclusive
inline constexpr float kXrayBandRight = 120;  // exclusive; no left bound
inline constexpr gw::Vec2 kTimerFrameStart{-340, 784};
inline constexpr gw::Vec2 kTimerPointerStart{-344, 752};
inline constexpr gw::Vec2 kTimerShown{160, 784};
inline constexpr gw::Vec2 kTimerGone{-340, 734};
inline constexpr gw::Vec2 kXrayMachineGone{-400, 400};
inline constexpr float kTimerRun = 4.0f;
inline constexpr float kXrayDone = 4.5f;
// The x-ray film: in, shown, out; over the patient's face.
inline constexpr gw::Vec2 kXrayFilmShown{384, 640};
inline constexpr float kXrayFilmIn = 0.25f;
inline constexpr float kXrayFilmHold = 1.5f;
inline constexpr float kXrayFilmOut = 0.25f;
/// The double tap is ignored while the machine's x is exactly this.
inline constexpr float kDoubleTapGuardX = 150;

// Skin wrapper.
inline constexpr gw::Vec2 kWrapperPlace{208, 220};
inline constexpr float kWrapperReach = 20;
inline constexpr gw::Vec2 kWrapperPlacedMark{453453, 45343};  // engine units
inline constexpr gw::Vec2 kWrapperGone{4345656, 45343};       // engine units
inline constexpr int kWrapFrames = 7;
inline constexpr gw::Vec2 kHandStart{301, 294};
inline constexpr gw::Vec2 kHandEnd{219, 170};
inline constexpr gw::Vec2 kHandGone{4456456, 4564566};  // engine units
/// The used wrapper fades out when the wrapping is done.
inline constexpr float kWrapperFade = 0.3f;

// Rubbing tool and the blood.
inline constexpr gw::Vec2 kBloodPlace{275, 271};
inline constexpr gw::Vec2 kTipOffset{-80, 50};
inline constexpr int kBloodStep = 5;

// Injection.
inline constexpr gw::Vec2 kInjectionMark{266, 317};
inline constexpr gw::Vec2 kInjectionWaiting{45646, 456456};      // engine units
inline constexpr gw::Vec2 kInjectionMarkGone{4564654, 6464564};  // engine units
inline constexpr gw::Vec2 kInjectionPlaced{378, 518};
inline constexpr gw::Vec2 kInjectionAboveFinger{0, 100};
inline constexpr gw::Vec2 kPart2Below{69, 136};
inline constexpr gw::Vec2 kPart3BelowHeld{96, 131};
inline constexpr gw::Vec2 kPart3BelowPlaced{94, 131};
inline constexpr gw::Vec2 kPart4Below{48, 97};
inline constexpr gw::Vec2 kPushStep{-0.5f, -1};
inline constexpr double kPlungerStep = 0.02;
inline constexpr float kEmptyX = 355;

// Arrow after a pick.
inline constexpr gw::Vec2 kArrowAtTooth{320, 430};
inline constexpr gw::Vec2 kArrowAtMachine{206, 539};
inline constexpr gw::Vec2 kArrowAtGum{315, 395};

/// Where a dropped tool slides to (engine x; the y is the finger's).
inline constexpr float kAwayX = -500;
inline constexpr float kAwayMove = 0.5f;

}  // namespace phase1
