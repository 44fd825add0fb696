/*
 * Translates between the position of the scrolled menu and page numbers. The menu moves left as
 * pages go up, so a page is its distance from the start position divided by the page width. A
 * touch notes where it began, and its end picks the page to settle on.
 */
#include "scenes/gallery/page_strip.h"

#include <algorithm>
#include <cmath>

#include "app/shell/design.h"
#include "engine/base/ref.h"
#include "scenes/gallery/gallery_layout.h"
#include "scenes/shared/moves.h"

namespace gallery {

PageStrip* PageStrip::create(const std::vector<gw::MenuItem*>& buttons, int gap, gw::Vec2 origin,
                             int perPage) {
  auto* strip = new PageStrip();
  if (!strip->initWithButtons(buttons, gap, origin, SlideHorizontal)) {
    strip->release();
    return nullptr;
  }
  strip->autorelease();
  const int count = strip->fetchCount();
  // Rounds up, so 7 buttons at 3 to a page make 3 pages. The least is 1, which keeps the clamps'
  // upper bound from going below 0.
  strip->pages_ = std::max(1, (count + perPage - 1) / perPage);
  // The average length per button times perPage. With no buttons it is 1, since pagePosition
  // divides by it.
  strip->page_width_ = count > 0 ? 2 * strip->halfLength() / static_cast<float>(count) * perPage : 1;
  return strip;
}

float PageStrip::pagePosition() const {
  return (startPosition().x - menu()->position().x) / page_width_;
}

// Clamped because a drag can carry the strip past either end.
int PageStrip::page() const {
  return std::clamp(static_cast<int>(std::lround(pagePosition())), 0, pages_ - 1);
}

void PageStrip::showPage(int page, float seconds) {
  page = std::clamp(page, 0, pages_ - 1);
  gw::Vec2 to{startPosition().x - static_cast<float>(page) * page_width_, startPosition().y};
  // A move still running would go on pulling the menu away from the new place.
  menu()->stopAllActions();
  if (seconds <= 0) {
    menu()->setPosition(to);
    return;
  }
  if (std::abs(menu()->position().x - to.x) < 0.01f) return;
  moves::run(menu(), moves::easeBackOut(moves::moveTo(seconds, to)));
}

// Noted before the base class handles the touch, so the drag is measured from where the strip
// stood.
bool PageStrip::touchBegan(gw::Touch* touch) {
  touch_x_ = menu()->position().x;
  touch_page_ = page();
  return KelScroll::touchBegan(touch);
}

void PageStrip::touchEnded(gw::Touch* touch) {
  KelScroll::touchEnded(touch);
  // The strip stands still while a drawing is open.
  if (!menu()->isEnabled()) return;
  const float dragged = menu()->position().x - touch_x_;
  const float turn = kPageTurn * design::stretchX();
  int to = touch_page_;
  // At a stretch of 1 a drag of -50 from page 1 goes to page 2, while exactly -40 settles back.
  // Turning past an end is caught by showPage's clamp.
  if (dragged < -turn) ++to;
  if (dragged > turn) --to;
  showPage(to, kPageMoveSeconds);
}

}  // namespace gallery
