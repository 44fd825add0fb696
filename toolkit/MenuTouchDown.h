// MenuTouchDown: a menu that fires an item the moment a finger touches it.
// It registers at priority 0 and does not swallow, so the same touch still
// reaches the scene (a tool picked on touch-down can be dragged at once).
// Sliding onto another item only shows that item selected; lifting fires nothing.
#pragma once

#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "engine/base/ref_array.h"
#include "engine/nodes/menu.h"

class MenuTouchDown : public gw::Menu {
 public:
  static constexpr int kTouchPriority = 0;

  MenuTouchDown() = default;
  /// A new empty menu (autoreleased).
  static MenuTouchDown* create();
  /// A new menu holding the items up to the first null, in order (autoreleased).
  template <class... Items>
  static MenuTouchDown* create(gw::MenuItem* first, Items... rest) {
    return createWithArray(
        std::vector<gw::MenuItem*>(untilNull({first, static_cast<gw::MenuItem*>(rest)...})));
  }
  /// As create with items: first, then the list's items up to a null.
  static MenuTouchDown* createWithItems(gw::MenuItem* first, va_list args);
  /// A new menu of the array's menu items (null array: empty); null if it cannot be initialised.
  static MenuTouchDown* createWithArray(const gw::Array* items);
  /// The same from a list of items.
  static MenuTouchDown* createWithArray(const std::vector<gw::MenuItem*>& items);
  const char* kindName() const override { return "MenuTouchDown"; }

  bool initWithArray(const std::vector<gw::MenuItem*>& items) override;
  void registerWithTouchDispatcher() override;
  bool touchBegan(gw::Touch* touch) override;
  void touchMoved(gw::Touch* touch) override;
  void touchEnded(gw::Touch* touch) override;
  void touchCancelled(gw::Touch* touch) override;

  /// Whether a touch is being tracked.
  bool isTracking() const { return state_ == State::kTrackingTouch; }
  /// Where the last touch event was.
  gw::Vec2 lastLocation() const { return last_location_; }

 protected:
  ~MenuTouchDown() override = default;

 private:
  static std::vector<gw::MenuItem*> untilNull(std::initializer_list<gw::MenuItem*> items);
  /// Shows the selected item released and goes back to waiting.
  void letGo();

  gw::Vec2 last_location_;
};
