/*
 * Gives tool buttons first claim on a touch: touchBegan asks toolAt for the nearest one in reach
 * and fires it on touch down, and leaves other touches to MenuTouchDown.
 */
#include "scenes/treatment/tool_menu.h"

#include "engine/input/touch.h"
#include "engine/nodes/menu_item.h"

namespace treatment {

ToolMenu* ToolMenu::create(const std::vector<gw::MenuItem*>& items, const std::vector<gw::MenuItem*>& tools) {
  auto* menu = new ToolMenu();
  if (!menu->initWithArray(items)) {
    // Not autoreleased yet, so the reference from new is dropped here.
    menu->release();
    return nullptr;
  }
  menu->tools_ = tools;
  menu->autorelease();
  return menu;
}

gw::MenuItem* ToolMenu::toolAt(gw::Vec2 world) const {
  gw::MenuItem* best = nullptr;
  float bestDistance = 0;
  for (gw::MenuItem* tool : tools_) {
    if (!tool || !tool->isVisible() || !tool->isEnabled()) continue;
    const gw::Vec2 local = tool->convertToNodeSpace(world);
    const gw::Size size = tool->contentSize();
    // A 100 by 80 picture takes local points from (-16, -16) to (116, 96).
    const gw::Rect area(-kToolTouchMargin, -kToolTouchMargin, size.width + 2 * kToolTouchMargin,
                        size.height + 2 * kToolTouchMargin);
    if (!area.containsPoint(local)) continue;
    const float dx = local.x - size.width / 2, dy = local.y - size.height / 2;
    // The squared distance is enough to compare; on a tie the earlier tool stays.
    const float distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) best = tool, bestDistance = distance;
  }
  return best;
}

bool ToolMenu::touchBegan(gw::Touch* touch) {
  gw::MenuItem* tool =
      state_ == State::kWaiting && enabled_ && isShownInTree() ? toolAt(touch->location()) : nullptr;
  if (!tool) return MenuTouchDown::touchBegan(touch);
  state_ = State::kTrackingTouch;
  selected_item_ = nullptr;
  select(tool);
  // The tool's handler may tear the menu down.
  gw::RefPtr<ToolMenu> keep(this);
  gw::RefPtr<gw::MenuItem> fired(tool);
  tool->activate();
  return true;
}

}  // namespace treatment
