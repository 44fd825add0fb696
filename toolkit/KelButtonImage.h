// KelButtonImage: image menu items (they react to touches only inside a menu:
// the engine's menu, KelButton, or MenuTouchDown). Creators return
// autoreleased items, or null when the normal image cannot be loaded (a missing
// selected or disabled image only logs its error line).
#pragma once

#include <string>

#include "engine/nodes/menu_item.h"
#include "toolkit/KelNodeOps.h"

struct KelButtonImage : KelNodeOps<gw::MenuItemImage> {
  /// An item of the normal and selected images, without a target.
  static gw::MenuItemImage* imageAdd(const std::string& normal, const std::string& selected);
  /// An item that calls target->*selector(item) when activated.
  static gw::MenuItemImage* imageAdd(const std::string& normal, const std::string& selected, gw::Ref* target,
                                     gw::SEL_MenuHandler selector);
  /// An item with a disabled image too, without a target; null on failure.
  static gw::MenuItemImage* imageAdd(const std::string& normal, const std::string& selected,
                                     const std::string& disabled);
  /// An item with a disabled image that calls target->*selector(item); null on failure.
  static gw::MenuItemImage* imageAdd(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, gw::Ref* target,
                                     gw::SEL_MenuHandler selector);
  /// Makes a new sprite of the file the item's normal image.
  static void changeNormalImage(gw::MenuItemImage* item, const std::string& file);
  /// Makes a new sprite of the file the item's selected image.
  static void changeSelectedImage(gw::MenuItemImage* item, const std::string& file);
  /// Enables or disables the item (disabled: ignores touches, shows its disabled image if any).
  static void applyEnabled(gw::MenuItemImage* item, bool enabled) {
    if (item) item->setEnabled(enabled);
  }
  static bool fetchEnable(const gw::MenuItemImage* item) { return item && item->isEnabled(); }
  /// Tints the item; the fractions are dropped.
  static void applyColor(gw::MenuItemImage* item, float r, float g, float b);
};
