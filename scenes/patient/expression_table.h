// The patient's facial expressions as data: every expression runs the same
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

/// The front layer's bounce: to the origin, or by dy from where it is (patients 1 and 3 may differ).
struct FrontMove {
  bool toOrigin = false;
  float dy = 0, dyPatients13 = 0, duration = 0;
};
/// A part moved to rest + dy.
struct PartMove {
  float dy = 0, duration = 0;
};
/// A part reaching rest + dy in the given way.
struct PartReach {
  Reach how = Reach::Skip;
  float dy = 0, duration = 0;
};
/// The eye whites' scale step (0.1 s) and the offset whites and lids are put at.
struct WhiteStep {
  WhiteScale scale = WhiteScale::Keep;
  float scaleL = 0, scaleR = 0;
  float whiteLidDy = 0;
};
/// Lid frames in playing order and the delay per frame.
struct LidFrames {
  std::span<const int> left{}, right{};
  float delay = 0;
};
/// The eyeballs reach rest + dy, after stopping their actions when asked.
struct EyeballStep {
  bool stopFirst = false;
  PartReach reach{};
};
/// The brows: image number, jump target offsets from rest, duration, height and number of jumps.
struct BrowJump {
  int imageL = 0, imageR = 0;
  gw::Vec2 offsetL{}, offsetR{};
  float duration = 0, height = 0;
  int jumps = 0;
};

struct ExpressionSpec {
  bool faceIsNormal = false;  // what the face state becomes
  FrontMove front{};
  PartMove ears{};  // back-in-out ease
  PartReach nose{};
  WhiteStep whites{};
  LidFrames lids{};
  EyeballStep eyeballs{};
  BrowJump brows{};
};

/// The row of an expression.
const ExpressionSpec& expressionSpec(Expression e);

/// Delay before the face returns to normal after an expression.
inline constexpr float kReturnToNormal = 0.8f;
/// Interval of the idle random expressions.
inline constexpr float kRandomInterval = 4.0f;

}  // namespace patient
