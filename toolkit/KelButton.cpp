/*
 * Wraps menu items in engine menus and, where a parent is given, attaches the menu to it. The
 * single-item overloads get their menu from menuOf, while the array overload filters its objects
 * into a vector for the list overload.
 */
#include "toolkit/KelButton.h"

namespace {
// A missing item (its image failed) still gives a menu, so callers can go on.
gw::Menu* menuOf(gw::MenuItem* item) {
  return item ? gw::Menu::createWithItem(item) : gw::Menu::create();
}
}  // namespace

gw::Menu* KelButton::btnAdd(gw::MenuItem* item, gw::Node* parent, float x, float y) {
  gw::Menu* menu = menuOf(item);
  if (!menu) return nullptr;
  menu->setPosition(x, y);
  // Without a parent the menu is still returned, for the caller to attach.
  if (parent) parent->addChild(menu);
  return menu;
}

gw::Menu* KelButton::btnAdd(gw::MenuItem* item, gw::Node* parent) {
  gw::Menu* menu = menuOf(item);
  if (menu && parent) parent->addChild(menu);
  return menu;
}

gw::Menu* KelButton::btnAdd(gw::Node* parent, gw::MenuItem* item) {
  return btnAdd(item, parent);
}

gw::Menu* KelButton::btnAddWithArray(const gw::Array* items) {
  std::vector<gw::MenuItem*> list;
  // Objects that are not menu items are skipped, and a null array leaves the list empty.
  if (items)
    for (gw::Ref* object : *items)
      if (auto* item = dynamic_cast<gw::MenuItem*>(object)) list.push_back(item);
  return btnAddWithArray(list);
}

gw::Menu* KelButton::btnAddWithArray(const std::vector<gw::MenuItem*>& items) {
  return gw::Menu::createWithArray(items);
}
