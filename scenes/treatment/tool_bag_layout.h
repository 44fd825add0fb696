// Per-scene values of the tool bag: where the bag and its buttons sit, how they
// fly out, which button the arrow lights at each step, which tool each button
// holds (the one table from a button's tag to a room's tool), and the hint
// pictures.
// Menu item positions are offsets from the menu at the screen centre; all
// values in design units.
#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/base/geometry.h"

namespace treatment {

/// At a step of a fixed-order scene: the lit button and where the arrow points (screen units).
struct ArrowStop {
  int step;
  int button;  // 1-5
  gw::Vec2 target;
};

struct ToolBagLayout {
  int phase;                              // number in "Phase%d_Bag_Button%d.png"
  int buttons;                            // 5, or 4 in the rinse scene
  gw::Vec2 bag;                           // bag button and bag front
  gw::Vec2 closed;                        // every tool button while the bag is closed
  std::array<gw::Vec2, 5> open;           // tool button k when the bag is open
  std::array<float, 5> openDelays;        // delay before button k flies out
  std::span<const ArrowStop> arrowStops;  // fixed order of tools (empty: any order, no lit button)
  bool hasArrow;                          // the scene has the indication arrow
  bool hintBackOnOpen;                    // opening the bag sends the hint picture back
  gw::Vec2 hintShown;                     // where the hint picture pulses
  gw::Vec2 hintAway;                      // where it goes back to
  std::array<const char*, 5> hints;       // hint picture by selectedTool 1-5 (null: none)
  std::array<int, 5> toolOfButton;        // the tool (selectedTool 1-5) button k holds, 0 none
};

/// The tool (selectedTool 1-5) the bag button with this tag holds; 0 for the bag or an unknown tag.
int toolOfTag(const ToolBagLayout& layout, int tag);

/// Picture of tool button k (1-based) of the layout's bag.
std::string buttonImage(const ToolBagLayout& layout, int k);

extern const ToolBagLayout kPhase1ToolBag;
extern const ToolBagLayout kPhase2ToolBag;
extern const ToolBagLayout kPhase3ToolBag;
extern const ToolBagLayout kPhase4ToolBag;

/// The bag button's tag; tool button k has kBagTag + k.
inline constexpr int kBagTag = 1000;

/// Where the hint picture waits when a scene is built.
inline constexpr gw::Vec2 kHintStart{1171, 825};
/// Where the arrow goes when no tool is wanted (screen units).
inline constexpr gw::Vec2 kArrowAway{464564, 56456456};
/// Delay step of the buttons going back in (button k waits k times this).
inline constexpr float kCloseDelayStep = 0.08f;
inline constexpr float kOpenMove = 0.5f;
inline constexpr float kCloseMove = 0.3f;

}  // namespace treatment
