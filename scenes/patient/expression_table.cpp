/*
 * Holds the movement numbers for each facial expression in one constant table and hands out a row
 * by expression. A row sets front, ears, nose, whites, lids, eyeballs and brows; fields left
 * unnamed keep the defaults of ExpressionSpec. The rows share the lid sequences defined first. In
 * these rows R::Move comes with a duration and R::Set without one, and the scales of the whites
 * are given only with W::Design.
 */
#include "scenes/patient/expression_table.h"

#include <array>

namespace patient {

namespace {

constexpr int kOpen[] = {2, 3, 4, 5};
// Shared by Happy and by one eye each of RightEyeClose and LeftEyeClose, so a change here shows in
// three expressions.
constexpr int kWiden[] = {5, 4, 3, 2, 1};
constexpr int kDroop[] = {1, 2, 3, 4, 5, 6};
// Climbs from 6 to 10, stays there for two entries and comes back down to 5, one below where it
// began.
constexpr int kHeavy[] = {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
// kHeavy written out twice, 22 entries in all; a change to one needs the same change in the other.
constexpr int kHeavyTwice[] = {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
// Used for both eyes in Hit and for a single eye in RightEyeClose and LeftEyeClose.
constexpr int kSqueeze[] = {13, 14, 15};

using E = Expression;
using R = Reach;
using W = WhiteScale;

// Filling the table by enum value lets the rows below stand in any order.
constexpr size_t row(Expression e) {
  return static_cast<size_t>(e);
}

// Built at compile time, so an expression beyond kExpressionCount would fail to compile here. An
// expression given no row would compile, though, and get only the defaults.
constexpr std::array<ExpressionSpec, kExpressionCount> kSpecs = [] {
  std::array<ExpressionSpec, kExpressionCount> t{};
  // The only row that sets faceIsNormal, sends the front to its origin instead of by a dy, and
  // uses W::Stretched.
  t[row(E::Normal)] = {
      .faceIsNormal = true,
      .front = {.toOrigin = true, .duration = 0.1f},
      .ears = {.dy = 0, .duration = 0.1f},
      .nose = {.how = R::Move, .dy = 0, .duration = 0.1f},
      .whites = {.scale = W::Stretched},
      .lids = {.left = kOpen, .right = kOpen, .delay = 0.01f},
      .eyeballs = {.reach = {.how = R::Move, .dy = 0, .duration = 0.2f}},
      .brows = {.imageL = 5, .imageR = 5, .duration = 0.1f, .height = 10, .jumps = 1},
  };
  // Ears, nose, white lids and eyeballs all take the same dy of 5; change them together to keep
  // the parts in step. Only the right brow gets an offset.
  t[row(E::Happy)] = {
      .front = {.dy = 2, .dyPatients13 = 2, .duration = 0.1f},
      .ears = {.dy = 5, .duration = 0.2f},
      .nose = {.how = R::Set, .dy = 5},
      .whites = {.scale = W::Keep, .whiteLidDy = 5},
      .lids = {.left = kWiden, .right = kWiden, .delay = 0.01f},
      .eyeballs = {.reach = {.how = R::Set, .dy = 5}},
      .brows = {.imageL = 5, .imageR = 5, .offsetR = {0, 15}, .duration = 0.05f, .height = 5, .jumps = 1},
  };
  // The only row with stopFirst. The eyeballs go down by 10 while front and nose have a dy of 0.
  t[row(E::Sad)] = {
      .front = {.dy = 0, .dyPatients13 = 0, .duration = 0.2f},
      .ears = {.dy = -5, .duration = 0.2f},
      .nose = {.how = R::Move, .dy = 0, .duration = 0.1f},
      .whites = {.scale = W::Keep},
      .lids = {.left = kDroop, .right = kDroop, .delay = 0.01f},
      .eyeballs = {.stopFirst = true, .reach = {.how = R::Move, .dy = -10, .duration = 0.1f}},
      .brows = {.imageL = 5, .imageR = 5, .duration = 0.3f, .height = 2, .jumps = 2},
  };
  // The only row where dyPatients13 differs from dy: -10 against -2.
  t[row(E::Tired)] = {
      .front = {.dy = -2, .dyPatients13 = -10, .duration = 0.2f},
      .ears = {.dy = -5, .duration = 0.2f},
      .nose = {.how = R::Set, .dy = 0},
      .whites = {.scale = W::Keep},
      .lids = {.left = kHeavy, .right = kHeavy, .delay = 0.03f},
      .eyeballs = {.reach = {.how = R::Set, .dy = -5}},
      .brows = {.imageL = 6,
                .imageR = 6,
                .offsetL = {0, -5},
                .offsetR = {0, -5},
                .duration = 0.3f,
                .height = 5,
                .jumps = 2},
  };
  // Both sides match in lids, whites and brow pictures; only the brow offsets differ from left to
  // right.
  t[row(E::Hit)] = {
      .front = {.dy = -3, .dyPatients13 = -3, .duration = 0.1f},
      .ears = {.dy = -10, .duration = 0.1f},
      .nose = {.how = R::Move, .dy = -10, .duration = 0.1f},
      .whites = {.scale = W::Design, .scaleL = 0.5f, .scaleR = 0.5f},
      .lids = {.left = kSqueeze, .right = kSqueeze, .delay = 0.01f},
      .eyeballs = {.reach = {.how = R::Set, .dy = 0}},
      .brows = {.imageL = 3,
                .imageR = 3,
                .offsetL = {5, -7},
                .offsetR = {-10, -5},
                .duration = 0.1f,
                .height = 10,
                .jumps = 1},
  };
  // Shares the lid delay of 0.03 with Tired but runs the double sequence, with the whites at full
  // scale.
  t[row(E::Blinking)] = {
      .front = {.dy = -2, .dyPatients13 = -2, .duration = 0.1f},
      .ears = {.dy = 0, .duration = 0.1f},
      .nose = {.how = R::Move, .dy = 0, .duration = 0.1f},
      .whites = {.scale = W::Design, .scaleL = 1.0f, .scaleR = 1.0f},
      .lids = {.left = kHeavyTwice, .right = kHeavyTwice, .delay = 0.03f},
      .eyeballs = {.reach = {.how = R::Move, .dy = 0, .duration = 0.2f}},
      .brows = {.imageL = 5, .imageR = 5, .duration = 0.1f, .height = 10, .jumps = 1},
  };
  // The squeezed lids, the half-scale white and brow picture 3 sit in the left fields here, and in
  // the right fields of LeftEyeClose. Keep these three on the same side when editing.
  t[row(E::RightEyeClose)] = {
      .front = {.dy = -2, .dyPatients13 = -2, .duration = 0.1f},
      .ears = {.dy = -10, .duration = 0.2f},
      .nose = {.how = R::Move, .dy = -10, .duration = 0.1f},
      .whites = {.scale = W::Design, .scaleL = 0.5f, .scaleR = 1.0f},
      .lids = {.left = kSqueeze, .right = kWiden, .delay = 0.01f},
      .eyeballs = {.reach = {.how = R::Move, .dy = 0, .duration = 0.2f}},
      .brows = {.imageL = 3,
                .imageR = 5,
                .offsetL = {5, 5},
                .offsetR = {5, 5},
                .duration = 0.1f,
                .height = 10,
                .jumps = 1},
  };
  // Not an exact mirror of RightEyeClose: the brow offsets are {5, -5} and {-5, -5} here against
  // {5, 5} twice there, so one row cannot be made from the other by swapping sides.
  t[row(E::LeftEyeClose)] = {
      .front = {.dy = -2, .dyPatients13 = -2, .duration = 0.1f},
      .ears = {.dy = -10, .duration = 0.2f},
      .nose = {.how = R::Move, .dy = -10, .duration = 0.1f},
      .whites = {.scale = W::Design, .scaleL = 1.0f, .scaleR = 0.5f},
      .lids = {.left = kWiden, .right = kSqueeze, .delay = 0.01f},
      .eyeballs = {.reach = {.how = R::Move, .dy = 0, .duration = 0.2f}},
      .brows = {.imageL = 5,
                .imageR = 3,
                .offsetL = {5, -5},
                .offsetR = {-5, -5},
                .duration = 0.1f,
                .height = 10,
                .jumps = 1},
  };
  return t;
}();

}  // namespace

// The reference points into the constant table and stays valid for the whole run, so it can be
// kept. The index is not checked: e must be one of the kExpressionCount expressions.
const ExpressionSpec& expressionSpec(Expression e) {
  return kSpecs[static_cast<int>(e)];
}

}  // namespace patient
