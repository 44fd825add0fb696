// Menu: a full-window layer holding menu items. It stands at the window
// centre with its origin there (an item at (0, 0) is at the centre). As a
// one-at-a-time touch handler of priority -128 that swallows what it claims,
// it claims a touch that begins on an enabled, visible item, shows the item
// under the finger pressed while it moves, and fires the item the finger is
// over when it lifts. Opacity and colour pass on to the items.
#pragma once

#include <cstdarg>
#include <vector>

#include "engine/nodes/layer.h"
#include "engine/nodes/menu_item.h"

namespace gw {

class Menu : public Layer {
 public:
  static constexpr int kHandlerPriority = -128;
  static constexpr float kDefaultPadding = 5;
  enum class State { kWaiting, kTrackingTouch };

  /// A new empty menu (autoreleased).
  static Menu* create();
  /// A new menu with the items of a null-terminated argument list, in order.
  static Menu* create(MenuItem* item, ...);
  /// As create(item, ...) with the rest of the items in args (null-terminated).
  static Menu* createWithItems(MenuItem* first, va_list args);
  /// A new menu with the items in order (null entries skipped).
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  /// A new menu with one item.
  static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
  bool init() override;
  /// Initialises with the items as children, z-orders 0, 1, 2 ... in order.
  virtual bool initWithArray(const std::vector<MenuItem*>& items);
  const char* kindName() const override { return "Menu"; }

  /// Whether the menu reacts to touches.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Stacks the items top to bottom, `padding` apart, centred on the menu's origin.
  void alignItemsVertically(float padding = kDefaultPadding);
  /// Lines the items up left to right, `padding` apart, centred on the menu's origin.
  void alignItemsHorizontally(float padding = kDefaultPadding);

  void setOpacity(uint8_t opacity) override;
  void setColor(const Color3B& color) override;

  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  void onExit() override;
  void removeChild(Node* child, bool cleanup = true) override;

  State state() const { return state_; }
  MenuItem* selectedItem() const { return selected_item_; }

 protected:
  /// The first child item, in child order, that is visible and enabled and under the touch; or null.
  MenuItem* itemForTouch(Touch* touch) const;
  /// Whether the menu and every ancestor are visible.
  bool isShownInTree() const;
  /// Makes item the selected one (showing the old one released and the new one pressed).
  void select(MenuItem* item);

  State state_ = State::kWaiting;
  MenuItem* selected_item_ = nullptr;  // one of the children
  bool enabled_ = true;
};

}  // namespace gw
