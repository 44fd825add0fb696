/*
 * Lets a strip of menu buttons be dragged, flicked and tapped. KelScroll follows the finger and
 * moves the whole menu node, while KelScrollingMenu judges the touch by itself and decides on
 * release whether the button fires. The strip's resting range runs between startPosition and
 * endPosition, both derived from half_length_, and touchEnded brings the menu back into it. The
 * other KelScroll operations use menu_ unchecked, so they need an initWithButtons that succeeded,
 * which create ensures by returning null otherwise.
 */
#include "toolkit/KelScrollview.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "toolkit/KelActions.h"
#include "toolkit/KelButtonImage.h"

float getposX = 0;
float getposY = 0;

namespace {
void invalidState(int line, const char* where) {
  gw::logError("KelScrollview.cpp:%d: %s: the menu is in an invalid state", line, where);
}

/// Half-width of the wide band across the strip: one whole button.
float itemReach(SlideDirection direction, float item_width, float item_height) {
  return direction == SlideHorizontal ? item_height : item_width;
}
}  // namespace

// --- KelScrollingMenu ----------------------------------------------------------

KelScrollingMenu* KelScrollingMenu::createWithArray(const std::vector<gw::MenuItem*>& items) {
  auto* menu = new KelScrollingMenu();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

KelScrollingMenu* KelScrollingMenu::createWithArray(const gw::Array* items) {
  std::vector<gw::MenuItem*> list;
  if (items)
    for (gw::Ref* object : *items)
      if (auto* item = dynamic_cast<gw::MenuItem*>(object)) list.push_back(item);
  return createWithArray(list);
}

KelScrollingMenu* KelScrollingMenu::createWithList(std::initializer_list<gw::MenuItem*> items) {
  std::vector<gw::MenuItem*> list;
  for (gw::MenuItem* item : items) {
    // A null ends the list even when more follows: a, null, b gives a menu of a alone.
    if (!item) break;
    list.push_back(item);
  }
  return createWithArray(list);
}

KelScrollingMenu* KelScrollingMenu::createWithItems(gw::MenuItem* first, va_list args) {
  std::vector<gw::MenuItem*> list;
  // The arguments must end with a null MenuItem pointer, or va_arg reads past them. A null first
  // item gives an empty list without touching args.
  for (gw::MenuItem* item = first; item; item = va_arg(args, gw::MenuItem*)) list.push_back(item);
  return createWithArray(list);
}

bool KelScrollingMenu::touchBegan(gw::Touch* touch) {
  begin_x_ = touch->location().x;
  // While one touch is tracked the state is no longer kWaiting, so a second finger is refused.
  if (state_ != State::kWaiting || !enabled_ || !isShownInTree()) return false;
  gw::MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  selected_item_ = nullptr;
  select(item);
  state_ = State::kTrackingTouch;
  return true;
}

void KelScrollingMenu::touchMoved(gw::Touch* touch) {
  // A wrong state is logged, but the handler still carries on.
  if (state_ != State::kTrackingTouch) invalidState(__LINE__, "touch moved");
  last_move_x_ = touch->location().x;
  select(itemForTouch(touch));
}

// last_move_x_ picks the direction and end_x_ gives the distance. Starting at 100 and moving to
// 112, a release at 112 fires (12 is below 15); moving to and releasing at 120 does not. A tap
// without any move sees the last_move_x_ of an earlier touch, yet fires on each path because its
// distance is 0.
bool KelScrollingMenu::firesOnRelease() const {
  // Only sideways travel counts, and the two directions are tested differently on purpose.
  if (last_move_x_ > begin_x_) return end_x_ - begin_x_ < kFireTravel;
  if (last_move_x_ < begin_x_) return end_x_ == begin_x_ || begin_x_ - end_x_ < kFireTravel;
  return true;
}

void KelScrollingMenu::touchEnded(gw::Touch* touch) {
  if (state_ != State::kTrackingTouch) invalidState(__LINE__, "touch ended");
  end_x_ = touch->location().x;
  // The local reference keeps the item alive through activate, and selection and state are reset
  // first so that the handler finds the menu ready for a new touch.
  gw::RefPtr<gw::MenuItem> item = selected_item_;
  selected_item_ = nullptr;
  state_ = State::kWaiting;
  if (!item) return;
  item->unselected();
  if (!firesOnRelease()) return;
  // Stored before activate so that the item's handler can already read where this release
  // happened.
  getposX = touch->location().x;
  getposY = touch->location().y;
  // The item's handler may tear the strip down.
  gw::RefPtr<KelScrollingMenu> keep(this);
  item->activate();
}

void KelScrollingMenu::touchCancelled(gw::Touch* touch) {
  // The menu cancels itself without a touch when it leaves the scene.
  if (touch && state_ != State::kTrackingTouch) invalidState(__LINE__, "touch cancelled");
  if (selected_item_) selected_item_->unselected();
  selected_item_ = nullptr;
  state_ = State::kWaiting;
}

// --- KelScroll -----------------------------------------------------------------

KelScroll* KelScroll::create(const gw::Array* buttons, int gap, gw::Vec2 origin, SlideDirection direction) {
  std::vector<gw::MenuItem*> list;
  if (buttons)
    for (gw::Ref* object : *buttons)
      if (auto* item = dynamic_cast<gw::MenuItem*>(object)) list.push_back(item);
  return create(list, gap, origin, direction);
}

KelScroll* KelScroll::create(const std::vector<gw::MenuItem*>& buttons, int gap, gw::Vec2 origin,
                             SlideDirection direction) {
  auto* scroll = new KelScroll();
  if (!scroll->initWithButtons(buttons, gap, origin, direction)) {
    scroll->release();
    return nullptr;
  }
  scroll->autorelease();
  return scroll;
}

bool KelScroll::initWithButtons(const std::vector<gw::MenuItem*>& buttons, int gap, gw::Vec2 origin,
                                SlideDirection direction) {
  if (!Layer::init()) return false;
  menu_offset_ = {0, 0};
  gap_ = static_cast<float>(gap);
  origin_ = origin;
  direction_ = direction;
  scrolling_off_ = false;

  gw::Size win = gw::Director::get().winSize();
  std::vector<gw::MenuItem*> items;
  for (gw::MenuItem* button : buttons) {
    if (!button) continue;
    gw::Size size = button->contentSize();
    // Scales the button's size to the window: a width of 100 in a window 1536 wide becomes 200.
    // Each pass overwrites the last, so the strip length and touch band assume buttons of equal
    // size.
    item_width_ = size.width * win.width / 768;
    item_height_ = size.height * win.height / 1024;
    items.push_back(button);
    gw::MenuItemImage* lock = KelButtonImage::imageAdd("Icon-Small.png", "Icon-Small.png");
    if (lock) {
      lock->setPosition(size.width / 2, size.height / 2);
      lock->setVisible(false);
      button->addChild(lock, 10);
    }
    // Stored even when null, so that an index in locks_ matches the button's index.
    locks_.push_back(lock);
  }
  count_ = static_cast<float>(items.size());
  menu_ = KelScrollingMenu::createWithArray(items);
  if (!menu_) return false;

  if (direction_ == SlideHorizontal) {
    // Counts one gap per button: 5 buttons of 100 with a gap of 10 give (500 + 50) / 2 = 275.
    half_length_ = (count_ * item_width_ + gap_ * count_) / 2;
    menu_->alignItemsHorizontally(gap_);
  } else {
    half_length_ = (count_ * item_height_ + gap_ * count_) / 2;
    menu_->alignItemsVertically(gap_);
  }
  menu_->setPosition(startPosition());
  addChild(menu_);

  setTouchMode(gw::TouchMode::kOneByOne);
  setTouchPriority(kTouchPriority);
  // touchBegan accepts every touch, so swallowing them would keep them from handlers that come
  // after this layer.
  setSwallowsTouches(false);
  setTouchEnabled(true);
  return true;
}

// For a half length of 600 in a window 1000 long, a row goes from x 600 at its start down to 400
// at its end, while a column goes from y 400 up to 600.
gw::Vec2 KelScroll::startPosition() const {
  gw::Size win = gw::Director::get().winSize();
  if (direction_ == SlideHorizontal) return {half_length_, origin_.y};
  return {origin_.x, win.height - half_length_};
}

gw::Vec2 KelScroll::endPosition() const {
  gw::Size win = gw::Director::get().winSize();
  if (direction_ == SlideHorizontal) return {win.width - half_length_, origin_.y};
  return {origin_.x, half_length_};
}

gw::MenuItemImage* KelScroll::lockMark(int index) const {
  return index >= 0 && index < static_cast<int>(locks_.size()) ? locks_[index] : nullptr;
}

void KelScroll::applyHidden(bool hidden) {
  menu_->setVisible(!hidden);
}

// touchMoved checks touch_off_ and the menu checks its enabled flag, so both are set. touchEnded
// looks at neither, so a strip left past an end still snaps back.
void KelScroll::touchOff(bool off) {
  touch_off_ = off;
  menu_->setEnabled(!off);
}

void KelScroll::offScrolling(bool off) {
  scrolling_off_ = off;
}

void KelScroll::moveMenuTo(gw::Vec2 target, float duration) {
  // The plain bounce wrapper keeps the move linear.
  menu_->runAction(KelEaseBounce::applyEaseBounce(KelMoveTo::applyMove(duration, target.x, target.y)));
}

void KelScroll::resetPosition() {
  // A coast or snap still running would outlast the reset and leave the strip where it ends.
  menu_->stopAllActions();
  moveMenuTo(startPosition(), 0.001f);
}
void KelScroll::moveToNextPage() {
  moveMenuTo(endPosition(), 0.1f);
}
void KelScroll::moveToPreviousPage() {
  moveMenuTo(startPosition(), 0.1f);
}

void KelScroll::addLock(int first, int last) {
  // A bad range is logged but its valid part is still marked: with 5 buttons, 4 to 9 shows the
  // marks at indices 3 and 4.
  if (last - 1 > count_ - 1 || first - 1 < 0) {
    gw::logError("Invalid Number - Please enter valid range");
  }
  // Out-of-range ends are clamped rather than read past the strip.
  int from = std::max(first - 1, 0);
  int to = std::min(last - 1, static_cast<int>(locks_.size()) - 1);
  for (int i = from; i <= to; ++i)
    if (locks_[i]) locks_[i]->setVisible(true);
}

void KelScroll::removeLocks() {
  for (gw::MenuItemImage* lock : locks_)
    if (lock) lock->setVisible(false);
}

void KelScroll::removeLock(int index) {
  if (gw::MenuItemImage* lock = lockMark(index)) lock->setVisible(false);
}

// Measures across the strip, so y for a row and x for a column. With centre 300 and reach 50, a
// point at 250 is already outside.
bool KelScroll::inBand(gw::Vec2 p, float reach) {
  float across = direction_ == SlideHorizontal ? p.y : p.x;
  float centre = direction_ == SlideHorizontal ? origin_.y : origin_.x;
  band_low_ = centre - reach;
  band_high_ = centre + reach;
  return across > band_low_ && across < band_high_;
}

bool KelScroll::touchBegan(gw::Touch* touch) {
  gw::Vec2 p = touch->location();
  // Half a button to each side of the centre line. The flag decides whether this touch may drag,
  // and stays set until touchEnded.
  if (inBand(p, itemReach(direction_, item_width_, item_height_) / 2)) in_band_ = true;
  last_point_ = p;
  return true;
}

void KelScroll::touchMoved(gw::Touch* touch) {
  if (touch_off_ || scrolling_off_ || !in_band_) return;
  gw::Vec2 p = touch->location();
  // Previous point minus current, so its sign is opposite to the finger's movement. last_point_
  // advances only inside the band, so a finger that leaves and returns moves the strip by the
  // whole distance at once.
  last_delta_ = last_point_ - p;
  if (!inBand(p, itemReach(direction_, item_width_, item_height_) / 2)) return;
  gw::Vec2 at = menu_->position();
  if (direction_ == SlideHorizontal) {
    menu_->setPosition(at.x + (p.x - last_point_.x), at.y);
  } else {
    menu_->setPosition(at.x, at.y + (p.y - last_point_.y));
  }
  last_point_ = p;
}

void KelScroll::touchEnded(gw::Touch* touch) {
  if (!scrolling_off_) {
    gw::Size win = gw::Director::get().winSize();
    gw::Vec2 at = menu_->position();
    float reach = itemReach(direction_, item_width_, item_height_);
    if (direction_ == SlideHorizontal) {
      // Snapping back from either end takes precedence over coasting. A flick whose last move was
      // 12 to the right has a delta of -12, so a menu at x 500 coasts to 536.
      if (at.x > half_length_) {
        moveToPreviousPage();
      } else if (at.x < win.width - half_length_) {
        moveToNextPage();
      } else if (inBand(touch->location(), reach) && (last_delta_.x > 10 || last_delta_.x < -10)) {
        menu_->runAction(
            KelEaseBackOut::applyAction(KelMoveTo::applyMove(0.2f, at.x - 3 * last_delta_.x, at.y)));
      }
    } else {
      // The tests swap roles here because a column's y grows towards its far end: above
      // half_length_ it has passed the end, not the start.
      if (at.y > half_length_) {
        moveToNextPage();
      } else if (at.y < win.height - half_length_) {
        moveToPreviousPage();
      } else if (inBand(touch->location(), reach) && (last_delta_.y > 10 || last_delta_.y < -10)) {
        menu_->runAction(
            KelEaseBackOut::applyAction(KelMoveTo::applyMove(0.2f, at.x, at.y - 3 * last_delta_.y)));
      }
    }
  }
  // Cleared even when scrolling is off; a leftover delta would make a later plain tap coast, and a
  // leftover flag would let a touch from outside the band drag.
  last_delta_ = {0, 0};
  in_band_ = false;
}
