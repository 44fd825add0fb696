/*
 * Holds the tables that ToolBag reads for the four scenes, with two lookups over them. Positions,
 * delays and toolOfButton go by button, so button k is entry k - 1, while hints go by tool number.
 * A scene with arrow stops has a fixed tool order; an empty list leaves the order to the scene's
 * hooks.
 */
#include "scenes/treatment/tool_bag_layout.h"

#include "engine/base/ref_string.h"

#include "scenes/treatment/phase1_layout.h"
#include "scenes/treatment/phase2_layout.h"

namespace treatment {

namespace {

// The layout's span points into this array, so it must live as long as the layout. Targets are
// screen points while the columns are offsets from the centre: button 5, at offset 355, has its
// target at 512 + 355 = 867.
constexpr ArrowStop kPhase1Arrows[] = {{.step = phase1::kStepFilmHolder, .button = 5, .target = {261, 867}},
                                       {.step = phase1::kStepXray, .button = 4, .target = {261, 730}},
                                       {.step = phase1::kStepSkinWrapper, .button = 3, .target = {261, 580}},
                                       {.step = phase1::kStepRubbing, .button = 2, .target = {261, 460}},
                                       {.step = phase1::kStepInjection, .button = 1, .target = {261, 320}}};
// The targets are 115 lower than the first scene's for the same buttons.
constexpr ArrowStop kPhase2Arrows[] = {{.step = phase2::kStepMover, .button = 5, .target = {261, 752}},
                                       {.step = phase2::kStepRemover, .button = 4, .target = {261, 615}},
                                       {.step = phase2::kStepSuction, .button = 3, .target = {261, 465}},
                                       {.step = phase2::kStepGel, .button = 2, .target = {261, 345}},
                                       {.step = phase2::kStepBand, .button = 1, .target = {261, 205}}};

// Entry 0 is button 1, nearest the bag at -195; button 5 is farthest, at 355.
constexpr std::array<gw::Vec2, 5> kHighColumn = {
    {{-275, -195}, {-275, -60}, {-275, 75}, {-275, 215}, {-275, 355}}};
// The high column moved down by 80, to match a bag at -400 instead of -320.
constexpr std::array<gw::Vec2, 5> kLowColumn = {
    {{-275, -275}, {-275, -140}, {-275, -5}, {-275, 135}, {-275, 275}}};
// The farthest button leaves first: button 5 starts at 0.4 s and, with the 0.5 s move, lands at
// 0.9 s; button 1 lands at 1.3 s.
constexpr std::array<float, 5> kDelays = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
// The first tool in the bottom button (5), the last in the top one (1).
constexpr std::array<int, 5> kBottomFirst = {5, 4, 3, 2, 1};

}  // namespace

const ToolBagLayout kPhase1ToolBag{
    .phase = 1,
    .buttons = 5,
    .bag = {-250, -320},
    .closed = {-275, -330},
    .open = kHighColumn,
    .openDelays = kDelays,
    .arrowStops = kPhase1Arrows,
    .hasArrow = true,
    .hintBackOnOpen = false,
    .hintShown = {671, 825},
    .hintAway = {1171, 863},
    .hints = {"Hint_1_positioner.png", "Hint_2_xray.png", "Hint_3_Skin_wrapper.png",
              "Hint_4_Skin_rubbing_Tool.png", "Hint_5_Injection.png"},
    .toolOfButton = kBottomFirst,
};

const ToolBagLayout kPhase2ToolBag{
    .phase = 2,
    .buttons = 5,
    .bag = {-250, -400},
    .closed = {-275, -410},
    .open = kLowColumn,
    .openDelays = kDelays,
    .arrowStops = kPhase2Arrows,
    .hasArrow = true,
    .hintBackOnOpen = true,
    .hintShown = {671, 815},
    .hintAway = {1171, 858},
    .hints = {"Hint_1_dent_movement.png", "Hint_2_dent_dropper.png", "Hint_3_blood_remover.png",
              "Hint_4_zel_sprayer.png", "Hint_5_Bandaid.png"},
    .toolOfButton = kBottomFirst,
};

// Four buttons, so the fifth position and delay go unused, and the fifth hint and tool are null
// and 0. There are no arrow stops, so lightStep neither moves the arrow nor dims a button.
const ToolBagLayout kPhase3ToolBag{
    .phase = 3,
    .buttons = 4,
    .bag = {-250, -320},
    .closed = {-275, -330},
    .open = kHighColumn,
    .openDelays = kDelays,
    .arrowStops = {},
    .hasArrow = true,
    .hintBackOnOpen = true,
    .hintShown = {671, 825},
    .hintAway = {1171, 863},
    .hints = {"Hint_1_shower.png", "Hint_2_water_remover.png", "Hint_3_swell_remover.png",
              "Hint_4_dirt_remover.png", nullptr},
    .toolOfButton = {4, 3, 2, 1, 0},
};

// The brushing room's layer sits 80 lower like the examination's: its bag stands where that one's does,
// so the bottom edge does not cut it off.
const ToolBagLayout kPhase4ToolBag{
    .phase = 4,
    .buttons = 5,
    .bag = {-250, -320},
    .closed = {-275, -330},
    .open = kHighColumn,
    .openDelays = kDelays,
    .arrowStops = {},
    .hasArrow = false,
    .hintBackOnOpen = true,
    .hintShown = {671, 825},
    .hintAway = {1171, 863},
    .hints = {"Hint_4_mouth_freshner.png", "Hint_3_tongue_cleaner.png", "Hint_2_water_remover.png",
              "Hint_1_shower.png", "Hint_1_tooth_brush.png"},
    .toolOfButton = {1, 2, 3, 4, 5},
};

// In the first scene tag 1005 is button 5 and gives tool 1. In the third, tag 1001 gives tool 4
// and tag 1005 gives 0, being past its four buttons.
int toolOfTag(const ToolBagLayout& layout, int tag) {
  const int button = tag - kBagTag;
  if (button < 1 || button > layout.buttons) return 0;
  return layout.toolOfButton[button - 1];
}

// k is not checked against the layout's count; scene 2 with k 3 gives "Phase2_Bag_Button3.png".
std::string buttonImage(const ToolBagLayout& layout, int k) {
  return gw::formatText("Phase%d_Bag_Button%d.png", layout.phase, k);
}

}  // namespace treatment
