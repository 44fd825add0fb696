// The paged scroller: a strip of image buttons dragged sideways (a row) or up
// and down (a column), snapping back when dragged past either end and coasting
// a little after a flick. Its buttons sit in a KelScrollingMenu, which fires a
// button on release unless the finger travelled 15 units or more sideways.
#pragma once

#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "engine/base/ref_array.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"

/// Where the finger was last lifted on a scrolling-menu button that fired (engine coordinates).
extern float getposX;
extern float getposY;

enum SlideDirection {
  SlideVertical = 0,
  SlideHorizontal = 1,
};

/// A menu that fires on release, as the engine's does, unless the touch travelled sideways.
class KelScrollingMenu : public gw::Menu {
 public:
  /// Horizontal travel from which a release no longer fires.
  static constexpr float kFireTravel = 15;

  KelScrollingMenu() = default;
  /// A new scrolling menu of the array's menu items (autoreleased); null on failure.
  static KelScrollingMenu* createWithArray(const gw::Array* items);
  /// The same from a list of items.
  static KelScrollingMenu* createWithArray(const std::vector<gw::MenuItem*>& items);
  /// A new scrolling menu of the items up to the first null (autoreleased).
  template <class... Items>
  static KelScrollingMenu* create(gw::MenuItem* first, Items... rest) {
    return createWithList({first, static_cast<gw::MenuItem*>(rest)...});
  }
  /// As create: first, then the list's items up to a null.
  static KelScrollingMenu* createWithItems(gw::MenuItem* first, va_list args);
  const char* kindName() const override { return "KelScrollingMenu"; }

  bool touchBegan(gw::Touch* touch) override;
  void touchMoved(gw::Touch* touch) override;
  void touchEnded(gw::Touch* touch) override;
  void touchCancelled(gw::Touch* touch) override;

  bool isTracking() const { return state_ == State::kTrackingTouch; }
  float beginX() const { return begin_x_; }
  float lastMoveX() const { return last_move_x_; }
  float endX() const { return end_x_; }

 protected:
  ~KelScrollingMenu() override = default;

 private:
  static KelScrollingMenu* createWithList(std::initializer_list<gw::MenuItem*> items);
  bool firesOnRelease() const;

  float begin_x_ = 0;
  float last_move_x_ = 0;  // kept between touches
  float end_x_ = 0;
};

class KelScroll : public gw::Layer {
 public:
  static constexpr int kTouchPriority = -150;

  KelScroll() = default;
  /// Builds the strip from the image items with `gap` between them on the line through
  /// `origin`; autoreleased, or null on failure.
  static KelScroll* create(const gw::Array* buttons, int gap, gw::Vec2 origin, SlideDirection direction);
  /// The same from a list of items.
  static KelScroll* create(const std::vector<gw::MenuItem*>& buttons, int gap, gw::Vec2 origin,
                           SlideDirection direction);
  bool initWithButtons(const std::vector<gw::MenuItem*>& buttons, int gap, gw::Vec2 origin,
                       SlideDirection direction);
  const char* kindName() const override { return "KelScroll"; }

  /// Hides or shows the buttons; the layer itself stays.
  void applyHidden(bool hidden);
  /// true: the buttons ignore touches and the strip cannot be dragged; false restores both.
  void touchOff(bool off);
  /// true: dragging and the end-of-touch snapping and coasting stop (buttons still work).
  void offScrolling(bool off);
  /// Stops the strip's running moves and moves it back to its start position (in 0.001 s).
  void resetPosition();
  /// Number of buttons.
  int fetchCount() const { return static_cast<int>(count_); }
  /// Shows the lock marks of buttons first to last (counted from 1).
  void addLock(int first, int last);
  /// Hides every lock mark.
  void removeLocks();
  /// Hides the lock mark of the button at the index (counted from 0).
  void removeLock(int index);
  /// Snaps the strip to its far end in 0.1 s.
  void moveToNextPage();
  /// Snaps the strip to its start in 0.1 s.
  void moveToPreviousPage();

  bool touchBegan(gw::Touch* touch) override;
  void touchMoved(gw::Touch* touch) override;
  void touchEnded(gw::Touch* touch) override;

  /// The menu that holds the buttons (the strip moves by moving it).
  KelScrollingMenu* menu() const { return menu_; }
  /// The lock mark of the button at the index, or null.
  gw::MenuItemImage* lockMark(int index) const;
  /// Half the strip's length along its direction.
  float halfLength() const { return half_length_; }
  /// Where the menu stands when the strip is at its start.
  gw::Vec2 startPosition() const;
  /// Where the menu stands when the strip is at its far end.
  gw::Vec2 endPosition() const;

 protected:
  ~KelScroll() override = default;

 private:
  /// Whether the point lies strictly inside the band of half-width `reach` across the strip.
  bool inBand(gw::Vec2 p, float reach);
  void moveMenuTo(gw::Vec2 target, float duration);

  KelScrollingMenu* menu_ = nullptr;
  std::vector<gw::MenuItemImage*> locks_;  // children of the buttons (may hold null)
  gw::Vec2 menu_offset_;
  gw::Vec2 origin_;
  SlideDirection direction_ = SlideHorizontal;
  float gap_ = 0;
  float item_width_ = 0, item_height_ = 0;
  float count_ = 0;
  float half_length_ = 0;
  gw::Vec2 last_point_;
  gw::Vec2 last_delta_;
  float band_low_ = 0, band_high_ = 0;
  bool touch_off_ = false;
  bool in_band_ = false;
  bool scrolling_off_ = false;
};
