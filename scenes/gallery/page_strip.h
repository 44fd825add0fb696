// The toolkit's scroll strip turned a page at a time: a drag longer than
// kPageTurn turns one page in its direction, a shorter one (or a tap) settles
// back on the page it started from; a page is perPage buttons side by side.
#pragma once

#include <vector>

#include "toolkit/KelScrollview.h"

namespace gallery {

class PageStrip : public KelScroll {
 public:
  /// A row of the buttons on the line through origin, perPage to a page (autoreleased; null on failure).
  static PageStrip* create(const std::vector<gw::MenuItem*>& buttons, int gap, gw::Vec2 origin, int perPage);
  const char* kindName() const override { return "KelScroll"; }

  int pageCount() const { return pages_; }
  /// The page nearest to where the strip stands.
  int page() const;
  /// Where the strip is, in pages from the first (fractional while it moves).
  float pagePosition() const;
  /// Moves the strip to the page (clamped) over seconds (at once for 0).
  void showPage(int page, float seconds);

  bool touchBegan(gw::Touch* touch) override;
  void touchEnded(gw::Touch* touch) override;

 protected:
  PageStrip() = default;
  ~PageStrip() override = default;

 private:
  float page_width_ = 0;
  int pages_ = 1;
  float touch_x_ = 0;  // where the strip stood when the touch began
  int touch_page_ = 0;
};

}  // namespace gallery
