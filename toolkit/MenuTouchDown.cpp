/*
 * Runs a menu whose items activate on touch-down, with the rest of the touch only moving the
 * highlight. The create functions all gather their items into a vector and end in initWithArray().
 * After that state_ governs the touch: touchBegan() moves it from waiting to tracking, and letGo()
 * returns it to waiting on an end or a cancel.
 */
#include "toolkit/MenuTouchDown.h"

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"

namespace {
// Only logs; the callers carry on with the event, so a touch out of sequence still ends in a
// consistent state through letGo().
void invalidState(int line, const char* where) {
  gw::logError("MenuTouchDown.cpp:%d: %s: the menu is in an invalid state", line, where);
}
}  // namespace

std::vector<gw::MenuItem*> MenuTouchDown::untilNull(std::initializer_list<gw::MenuItem*> items) {
  std::vector<gw::MenuItem*> out;
  for (gw::MenuItem* item : items) {
    if (!item) break;
    out.push_back(item);
  }
  return out;
}

MenuTouchDown* MenuTouchDown::create() {
  return createWithArray(std::vector<gw::MenuItem*>{});
}

// The argument list must end in a null item pointer, because nothing else stops the loop. A null
// first item gives an empty menu without reading args.
MenuTouchDown* MenuTouchDown::createWithItems(gw::MenuItem* first, va_list args) {
  std::vector<gw::MenuItem*> items;
  for (gw::MenuItem* item = first; item; item = va_arg(args, gw::MenuItem*)) items.push_back(item);
  return createWithArray(items);
}

// Objects that are not menu items are skipped and do not end the list, unlike the null in the
// other forms.
MenuTouchDown* MenuTouchDown::createWithArray(const gw::Array* items) {
  std::vector<gw::MenuItem*> list;
  if (items)
    for (gw::Ref* object : *items)
      if (auto* item = dynamic_cast<gw::MenuItem*>(object)) list.push_back(item);
  return createWithArray(list);
}

MenuTouchDown* MenuTouchDown::createWithArray(const std::vector<gw::MenuItem*>& items) {
  auto* menu = new MenuTouchDown();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool MenuTouchDown::initWithArray(const std::vector<gw::MenuItem*>& items) {
  if (!Menu::initWithArray(items)) return false;
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(false);
  return true;
}

// Passes the constants and not the values stored by initWithArray(), so changing the stored
// priority does not alter this call.
void MenuTouchDown::registerWithTouchDispatcher() {
  gw::Director::get().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

// Refuses a second finger while one is tracked. Returning true claims the touch, which brings its
// later events here.
bool MenuTouchDown::touchBegan(gw::Touch* touch) {
  last_location_ = touch->location();
  if (state_ != State::kWaiting || !enabled_ || !isShownInTree()) return false;
  gw::MenuItem* item = itemForTouch(touch);
  selected_item_ = nullptr;
  if (!item) return false;
  // State and selection are set before the handler runs, so that a cancel arriving from inside it
  // can undo both. Nothing after activate() may set them again.
  state_ = State::kTrackingTouch;
  select(item);
  // The item's handler may tear the menu down.
  gw::RefPtr<MenuTouchDown> keep(this);
  gw::RefPtr<gw::MenuItem> fired(item);
  item->activate();
  return true;
}

void MenuTouchDown::touchMoved(gw::Touch* touch) {
  last_location_ = touch->location();
  if (state_ != State::kTrackingTouch) invalidState(__LINE__, "touch moved");
  select(itemForTouch(touch));
}

void MenuTouchDown::letGo() {
  if (selected_item_) selected_item_->unselected();
  selected_item_ = nullptr;
  state_ = State::kWaiting;
}

void MenuTouchDown::touchEnded(gw::Touch* touch) {
  last_location_ = touch->location();
  if (state_ != State::kTrackingTouch) invalidState(__LINE__, "touch ended");
  letGo();
}

void MenuTouchDown::touchCancelled(gw::Touch* touch) {
  // The menu cancels itself without a touch when it leaves the scene.
  if (!touch) {
    letGo();
    return;
  }
  last_location_ = touch->location();
  if (state_ != State::kTrackingTouch) invalidState(__LINE__, "touch cancelled");
  letGo();
}
