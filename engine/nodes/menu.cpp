/*
 * Turns one finger's touch into a press and release of a child item. touchBegan moves the menu
 * from waiting to tracking, touchMoved changes the pressed item through select, and touchEnded or
 * touchCancelled returns it to waiting. While tracking, selected_item_ may be null because the
 * finger has slid off the items.
 */
#include "engine/nodes/menu.h"

#include "engine/input/touch.h"
#include "engine/platform/director.h"

namespace gw {

Menu* Menu::create() {
  return createWithArray({});
}

Menu* Menu::create(MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  Menu* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

Menu* Menu::createWithItems(MenuItem* first, va_list args) {
  std::vector<MenuItem*> items;
  // The list stops at the first null, so a null first item gives an empty menu, and callers must
  // end the arguments with a null pointer.
  for (MenuItem* item = first; item; item = va_arg(args, MenuItem*)) items.push_back(item);
  return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = new Menu();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool Menu::init() {
  return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  setTouchMode(TouchMode::kOneByOne);
  setTouchPriority(kHandlerPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  Size win = Director::get().winSize();
  // Layer ignores the anchor for positioning, so this puts the menu's origin, not its corner, at
  // the window centre.
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  // A skipped null uses up no z-order: {A, null, B} gives A 0 and B 1.
  for (MenuItem* item : items)
    if (item) addChild(item, z++);
  state_ = State::kWaiting;
  selected_item_ = nullptr;
  enabled_ = true;
  return true;
}

// --- layout -------------------------------------------------------------------

void Menu::alignItemsVertically(float padding) {
  // Starts at -padding because each child adds one padding, leaving gaps only between items. Two
  // items 40 high with padding 5 total 85, so their centres land at 22.5 and -22.5.
  float height = -padding;
  for (Node* child : children()) height += child->contentSize().height * child->scaleY() + padding;
  float y = height / 2;
  for (Node* child : children()) {
    float h = child->contentSize().height * child->scaleY();
    child->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  float width = -padding;
  for (Node* child : children()) width += child->contentSize().width * child->scaleX() + padding;
  float x = -width / 2;
  for (Node* child : children()) {
    float w = child->contentSize().width * child->scaleX();
    child->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

void Menu::setOpacity(uint8_t opacity) {
  Layer::setOpacity(opacity);
  for (Node* child : children()) child->setOpacity(opacity);
}

void Menu::setColor(const Color3B& color) {
  Layer::setColor(color);
  for (Node* child : children()) child->setColor(color);
}

// --- touches ------------------------------------------------------------------

bool Menu::isShownInTree() const {
  for (const Node* n = this; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  // Children are kept in rising z-order, so where items overlap the lowest one gets the touch.
  for (Node* child : children()) {
    auto* item = dynamic_cast<MenuItem*>(child);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->location()))
      return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  if (item == selected_item_) return;
  if (selected_item_) selected_item_->unselected();
  selected_item_ = item;
  if (selected_item_) selected_item_->selected();
}

bool Menu::touchBegan(Touch* touch) {
  // Requiring kWaiting refuses a second finger while one is being tracked.
  if (state_ != State::kWaiting || !enabled_ || !isShownInTree()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  state_ = State::kTrackingTouch;
  selected_item_ = nullptr;
  select(item);
  return true;
}

void Menu::touchMoved(Touch* touch) {
  if (state_ != State::kTrackingTouch) return;
  select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
  if (state_ != State::kTrackingTouch) return;
  // The item's handler may tear the menu down.
  RefPtr<Menu> keep(this);
  // Settles on the item under the lifted finger; off the items this is null and nothing fires.
  select(itemForTouch(touch));
  RefPtr<MenuItem> item = selected_item_;
  // Reset before activate, so the handler already finds the menu waiting.
  state_ = State::kWaiting;
  selected_item_ = nullptr;
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::touchCancelled(Touch*) {
  if (state_ != State::kTrackingTouch) return;
  if (selected_item_) selected_item_->unselected();
  selected_item_ = nullptr;
  state_ = State::kWaiting;
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Ends tracking when the pressed item leaves, so later moves are ignored and no pointer to it
  // remains.
  if (child && child == selected_item_) {
    selected_item_ = nullptr;
    state_ = State::kWaiting;
  }
  Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
  // Without this, a menu that left during a touch would stay tracking and refuse touches after it
  // re-enters.
  touchCancelled(nullptr);
  Layer::onExit();
}

}  // namespace gw
