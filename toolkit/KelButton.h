// KelButton: engine menus made and attached in one call, with alignment.
#pragma once

#include <vector>

#include "engine/base/ref_array.h"
#include "engine/nodes/menu.h"
#include "toolkit/KelNodeOps.h"

struct KelButton : KelNodeOps<gw::Menu> {
  /// Gap between neighbours of the plain align operations.
  static constexpr float kDefaultPadding = 5;

  /// A menu of the one item at (x, y), added to the parent.
  static gw::Menu* btnAdd(gw::MenuItem* item, gw::Node* parent, float x, float y);
  /// A menu of the one item added to the parent (position left as made).
  static gw::Menu* btnAdd(gw::MenuItem* item, gw::Node* parent);
  /// The same, arguments the other way round.
  static gw::Menu* btnAdd(gw::Node* parent, gw::MenuItem* item);
  /// A menu of the array's items, not attached.
  static gw::Menu* btnAddWithArray(const gw::Array* items);
  /// The same from a list of items.
  static gw::Menu* btnAddWithArray(const std::vector<gw::MenuItem*>& items);
  /// The menu's own enabled flag.
  static void applyEnabled(gw::Menu* menu, bool enabled) {
    if (menu) menu->setEnabled(enabled);
  }
  static bool fetchEnable(const gw::Menu* menu) { return menu && menu->isEnabled(); }
  /// Whether the menu receives touches.
  static void applyTouchEnabled(gw::Menu* menu, bool enabled) {
    if (menu) menu->setTouchEnabled(enabled);
  }
  static bool fetchTouchEnable(const gw::Menu* menu) { return menu && menu->isTouchEnabled(); }
  /// Lays the items out in a row / column 5 units apart, centred on the menu's position.
  static void alignItemsHorizontally(gw::Menu* menu) {
    alignItemsHorizontallyWithPadding(menu, kDefaultPadding);
  }
  static void alignItemsVertically(gw::Menu* menu) { alignItemsVerticallyWithPadding(menu, kDefaultPadding); }
  /// The same with the given gap.
  static void alignItemsHorizontallyWithPadding(gw::Menu* menu, float gap) {
    if (menu) menu->alignItemsHorizontally(gap);
  }
  static void alignItemsVerticallyWithPadding(gw::Menu* menu, float gap) {
    if (menu) menu->alignItemsVertically(gap);
  }
};
