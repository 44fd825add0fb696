// Names and points more than one scene uses, spelled once so they cannot drift
// apart: the select sound, the patient's voice lines, the picture file the
// brushing room leaves for the studio, and the point far off screen where
// waiting sprites are parked.
#pragma once

#include "engine/base/geometry.h"

namespace names {

/// The click of every button, tool and bag.
inline constexpr const char* kSelectSound = "S_Object Select.m4a";
/// The patient's voice lines for a tool that hurts and for a step done.
inline constexpr const char* kOuch = "ouch_sound.mp3";
inline constexpr const char* kThankYou = "Thank_You.mp3";
inline constexpr const char* kGoodJob = "Good_Job.mp3";
/// The brushing room's last look at the mouth, in the writable folder; the studio paints over it.
inline constexpr const char* kSavedPicture = "Image_Save.png";
/// Where sprites wait until they are placed (design units): far outside the screen.
inline constexpr gw::Vec2 kParkingPoint{456456, 456456448};
// The rooms' own far points (the layouts' ...Gone, ...Away, ...Waiting, ...Parked values, most in engine
// units) are off screen in the same way. Each keeps its numbers because the dumps report where a sprite
// waits, and some double as marks a room compares a position with (the placed wrapper, a wiped dirt spot):
// moving them to this point changes every dump that shows them.

}  // namespace names
