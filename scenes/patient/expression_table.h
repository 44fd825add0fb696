// The patient's facial expressions as data: every expression runs the same ten
// steps (expressions.cpp) with the values of its row. Offsets are design units,
// vertical unless a pair is given; durations seconds.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/geometry.h"

namespace patient {

enum class Expression : uint8_t { Normal, Happy, Sad, Tired, Hit, Blinking, RightEyeClose, LeftEyeClose };
inline constexpr int kExpressionCount = 8;

/// How a part reaches its target: skipped, put there at once, or moved there by an action.
enum class Reach : uint8_t { Skip, Set, Move };
/// The eye whites' scale step: none, back to the stretch, or uniform design scales (left, right).
enum class WhiteScale : uint8_t { Keep, Stretched, Design };

struct ExpressionSpec {
  int faceIsNormal;  // what the face state becomes
  // front layer: to the origin, or by dy from where it is (patients 1 and 3 may differ)
  bool frontToOrigin;
  float frontDy, frontDyPatients13, frontDuration;
  // ears: rest + dy, back-in-out ease
  float earDy, earDuration;
  // nose: rest + dy
  Reach nose;
  float noseDy, noseDuration;
  // eye whites' scale, 0.1 s
  WhiteScale whiteScale;
  float whiteScaleL, whiteScaleR;
  // whites and lids put at rest + dy
  float whiteLidDy;
  // lid frames (playing order) and the delay per frame
  std::span<const int> lidFramesL, lidFramesR;
  float lidDelay;
  // eyeballs: rest + dy, after stopping their actions when asked
  bool stopEyeballs;
  Reach eyeballs;
  float eyeballDy, eyeballDuration;
  // brows: image number, jump target offsets from rest, duration, height, jumps
  int browImageL, browImageR;
  gw::Vec2 browOffsetL, browOffsetR;
  float browDuration, browHeight;
  int browJumps;
};

/// The row of an expression.
const ExpressionSpec& expressionSpec(Expression e);

/// Delay before the face returns to normal after an expression.
inline constexpr float kReturnToNormal = 0.8f;
/// Interval of the idle random expressions.
inline constexpr float kRandomInterval = 4.0f;

}  // namespace patient
