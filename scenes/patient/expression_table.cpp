/*
 * Holds what makes one expression differ from another: one constant row per expression, handed out
 * by reference. Rows are found by the enum's numeric value, so their order must stay that of
 * Expression, from Normal at 0 to LeftEyeClose at 7. The lid frame lists are shared between rows
 * and referred to, not copied, which works because they live as long as the program.
 */
#include "scenes/patient/expression_table.h"

#include <array>

namespace patient {

namespace {

constexpr int kOpen[] = {2, 3, 4, 5};
constexpr int kWiden[] = {5, 4, 3, 2, 1};
constexpr int kDroop[] = {1, 2, 3, 4, 5, 6};
// A number listed twice holds its picture for two delays: at 0.03 s per frame the pair of 10s
// lasts 0.06 s.
constexpr int kHeavy[] = {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
// 22 frames at 0.03 s take 0.66 s, so the run ends before the return to normal at 0.8 s.
constexpr int kHeavyTwice[] = {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
constexpr int kSqueeze[] = {13, 14, 15};

using R = Reach;
using W = WhiteScale;

// clang-format off
constexpr std::array<ExpressionSpec, kExpressionCount> kSpecs = {{
  // normal
  {1, true, 0, 0, 0.1f,  0, 0.1f,   R::Move, 0, 0.1f,   W::Stretched, 0, 0,  0,
   kOpen, kOpen, 0.01f,      false, R::Move, 0, 0.2f,   5, 5, {0, 0}, {0, 0}, 0.1f, 10, 1},
  // happy
  {0, false, 2, 2, 0.1f,  5, 0.2f,  R::Set, 5, 0,       W::Keep, 0, 0,       5,
   kWiden, kWiden, 0.01f,    false, R::Set, 5, 0,       5, 5, {0, 0}, {0, 15}, 0.05f, 5, 1},
  // sad
  {0, false, 0, 0, 0.2f,  -5, 0.2f, R::Move, 0, 0.1f,   W::Keep, 0, 0,       0,
   kDroop, kDroop, 0.01f,    true, R::Move, -10, 0.1f,  5, 5, {0, 0}, {0, 0}, 0.3f, 2, 2},
  // tired
  {0, false, -2, -10, 0.2f, -5, 0.2f, R::Set, 0, 0,     W::Keep, 0, 0,       0,
   kHeavy, kHeavy, 0.03f,    false, R::Set, -5, 0,      6, 6, {0, -5}, {0, -5}, 0.3f, 5, 2},
  // hit
  {0, false, -3, -3, 0.1f, -10, 0.1f, R::Move, -10, 0.1f, W::Design, 0.5f, 0.5f, 0,
   kSqueeze, kSqueeze, 0.01f, false, R::Set, 0, 0,      3, 3, {5, -7}, {-10, -5}, 0.1f, 10, 1},
  // blinking
  {0, false, -2, -2, 0.1f, 0, 0.1f, R::Move, 0, 0.1f,   W::Design, 1.0f, 1.0f, 0,
   kHeavyTwice, kHeavyTwice, 0.03f, false, R::Move, 0, 0.2f, 5, 5, {0, 0}, {0, 0}, 0.1f, 10, 1},
  // right eye close
  {0, false, -2, -2, 0.1f, -10, 0.2f, R::Move, -10, 0.1f, W::Design, 0.5f, 1.0f, 0,
   kSqueeze, kWiden, 0.01f,  false, R::Move, 0, 0.2f,   3, 5, {5, 5}, {5, 5}, 0.1f, 10, 1},
  // left eye close
  {0, false, -2, -2, 0.1f, -10, 0.2f, R::Move, -10, 0.1f, W::Design, 1.0f, 0.5f, 0,
   kWiden, kSqueeze, 0.01f,  false, R::Move, 0, 0.2f,   5, 3, {5, -5}, {-5, -5}, 0.1f, 10, 1},
}};
// clang-format on

}  // namespace

const ExpressionSpec& expressionSpec(Expression e) {
  // The index is not range-checked: e must be one of the eight enumerators.
  return kSpecs[static_cast<int>(e)];
}

}  // namespace patient
