// The tool bag's touch-down menu, with targets that forgive: a tool button
// takes a touch anywhere on its picture (the drawn bubble and its shadow) and
// a margin round it, and wins over the bag where the two meet, so a finger
// just below the lowest tool picks the tool instead of closing the bag. Where
// two buttons' margins meet, the nearer button wins. Everything else (the bag,
// the moves, the release) is the plain touch-down menu's.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "toolkit/MenuTouchDown.h"

namespace treatment {

/// The margin round a tool button's picture, in the button's own units.
inline constexpr float kToolTouchMargin = 16;

class ToolMenu : public MenuTouchDown {
 public:
  /// A new menu of the items in order (drawn in that order); the tool buttons among them win first.
  static ToolMenu* create(const std::vector<gw::MenuItem*>& items, const std::vector<gw::MenuItem*>& tools);
  const char* kindName() const override { return "MenuTouchDown"; }

  /// A touch on or near a shown, enabled tool button fires that button; any other as the plain menu.
  bool touchBegan(gw::Touch* touch) override;
  /// The shown, enabled tool button whose forgiving area holds the world point (null: none).
  gw::MenuItem* toolAt(gw::Vec2 world) const;

 protected:
  ~ToolMenu() override = default;

 private:
  std::vector<gw::MenuItem*> tools_;  // children of this menu
};

}  // namespace treatment
