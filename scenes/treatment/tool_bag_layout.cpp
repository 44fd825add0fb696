#include "scenes/treatment/tool_bag_layout.h"

namespace treatment {

namespace {

constexpr ArrowStop kPhase1Arrows[] = {
    {1, 5, {261, 867}}, {2, 4, {261, 730}}, {3, 3, {261, 580}}, {4, 2, {261, 460}}, {5, 1, {261, 320}}};
constexpr ArrowStop kPhase2Arrows[] = {
    {1, 5, {261, 752}}, {3, 4, {261, 615}}, {6, 3, {261, 465}}, {7, 2, {261, 345}}, {8, 1, {261, 205}}};

constexpr std::array<gw::Vec2, 5> kHighColumn = {
    {{-275, -195}, {-275, -60}, {-275, 75}, {-275, 215}, {-275, 355}}};
constexpr std::array<gw::Vec2, 5> kLowColumn = {
    {{-275, -275}, {-275, -140}, {-275, -5}, {-275, 135}, {-275, 275}}};
constexpr std::array<float, 5> kDelays = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f};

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
};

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
};

const ToolBagLayout kPhase4ToolBag{
    .phase = 4,
    .buttons = 5,
    .bag = {-250, -400},
    .closed = {-275, -410},
    .open = kLowColumn,
    .openDelays = kDelays,
    .arrowStops = {},
    .hasArrow = false,
    .hintBackOnOpen = true,
    .hintShown = {671, 825},
    .hintAway = {1171, 863},
    .hints = {"Hint_4_mouth_freshner.png", "Hint_3_tongue_cleaner.png", "Hint_2_water_remover.png",
              "Hint_1_shower.png", "Hint_1_tooth_brush.png"},
};

}  // namespace treatment
