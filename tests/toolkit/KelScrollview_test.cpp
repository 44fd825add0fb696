#include "toolkit/KelScrollview.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"
#include "support/menu_items.h"
#include "support/render_fixture.h"
#include "support/touch_driver.h"

namespace {

using gw::Vec2;

class SceneLayer : public gw::Layer {
 public:
  static SceneLayer* create() { return gw::makeAutoreleased<SceneLayer>(); }
  void touchesBegan(const gw::TouchSet&) override { ++began; }
  int began = 0;
};

class KelScrollTest : public gwtest::NullRenderTest {
 protected:
  void SetUp() override {
    NullRenderTest::SetUp();
    makeImage("Icon-Small.png", 20, 20);
    scene = runScene();
    layer = SceneLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    fires = gwtest::FireLog::create();
    scene->addChild(fires);
  }
  /// A strip of n buttons w × h, tagged 1..n.
  KelScroll* strip(int n, float w, float h, int gap, Vec2 origin, SlideDirection direction) {
    gw::Array* buttons = gw::Array::create();
    for (int i = 0; i < n; ++i) buttons->addObject(gwtest::makeItem(0, 0, w, h, i + 1, fires));
    KelScroll* s = KelScroll::create(buttons, gap, origin, direction);
    layer->addChild(s);
    step();
    return s;
  }
  /// Drags from a by d in `frames` equal moves, then lifts.
  void drag(Vec2 a, Vec2 d, int frames) {
    touch.down(a);
    for (int i = 1; i <= frames; ++i) {
      step();
      touch.move(a + d * (static_cast<float>(i) / frames));
    }
    touch.up(a + d);
  }
  float menuX(KelScroll* s) const { return s->menu()->position().x; }
  float menuY(KelScroll* s) const { return s->menu()->position().y; }

  gw::Scene* scene = nullptr;
  SceneLayer* layer = nullptr;
  gwtest::FireLog* fires = nullptr;
  gwtest::TouchDriver touch;
};

TEST_F(KelScrollTest, RowBuildsCentredOnHalfItsLength) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  EXPECT_EQ(s->fetchCount(), 10);
  EXPECT_FLOAT_EQ(s->halfLength(), 550);
  EXPECT_EQ(s->menu()->position(), (Vec2{550, 200}));
  // The first button's left edge is gap / 2 from the layer's left edge.
  gw::Node* first = s->menu()->children().front();
  EXPECT_NEAR(first->convertToWorldSpace({0, 0}).x, 5, 1e-3);
  EXPECT_EQ(s->endPosition(), (Vec2{218, 200}));
}

TEST_F(KelScrollTest, ColumnHangsFromTheTopEdge) {
  KelScroll* s = strip(8, 100, 150, 10, {100, 0}, SlideVertical);
  EXPECT_FLOAT_EQ(s->halfLength(), 640);
  EXPECT_EQ(s->menu()->position(), (Vec2{100, 1024 - 640}));
  gw::Node* first = s->menu()->children().front();
  EXPECT_NEAR(first->convertToWorldSpace({0, 150}).y, 1024 - 5, 1e-3);
  EXPECT_EQ(s->endPosition(), (Vec2{100, 640}));
}

struct PagingCase {
  const char* name;
  float drag_x;  // total drag along the row
  int frames;    // moves it takes
  float after;   // menu x once everything settled
};

TEST_F(KelScrollTest, RowSnapsBackPastEitherEndAndStaysInBetween) {
  const PagingCase cases[] = {
      {"right by 20 snaps back to the start", 20, 10, 550},
      {"left past the end snaps to the far end", -340, 34, 218},
      {"slow drag inside the limits stays", -100, 20, 450},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
    drag({400, 200}, {c.drag_x, 0}, c.frames);
    EXPECT_NEAR(menuX(s), 550 + c.drag_x, 1e-3);  // followed the finger
    step(7);                                      // 0.1 s, linear
    EXPECT_NEAR(menuX(s), c.after, 1e-3);
    s->removeFromParent();
  }
}

TEST_F(KelScrollTest, SnapIsLinearOverATenthOfASecond) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  drag({400, 200}, {60, 0}, 12);  // moves of 5: no coast
  ASSERT_NEAR(menuX(s), 610, 1e-3);
  step();   // t = 0
  step(3);  // 0.05 s: half way
  EXPECT_NEAR(menuX(s), 580, 1);
  step(3);
  EXPECT_NEAR(menuX(s), 550, 1e-3);
}

TEST_F(KelScrollTest, AFlickCoastsThreeTimesTheLastStep) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  drag({500, 200}, {-100, 0}, 4);  // steps of 25 to the left
  ASSERT_NEAR(menuX(s), 450, 1e-3);
  step(13);  // 0.2 s plus the first tick
  EXPECT_NEAR(menuX(s), 375, 1e-3);
  // A coast may carry the strip past its end; the next touch end snaps it back.
  drag({500, 200}, {-100, 0}, 4);  // 375 → 275, then 75 more
  step(14);
  EXPECT_NEAR(menuX(s), 200, 1e-3);
  touch.down({300, 200});
  touch.up({300, 200});
  step(8);
  EXPECT_NEAR(menuX(s), 218, 1e-3);
}

TEST_F(KelScrollTest, ACoastNeedsTheReleaseInTheWideBand) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  // Moves along y = 238 (inside the band 160-240), lift at y = 285 (outside the wide band 120-280).
  touch.down({500, 238});
  for (int i = 1; i <= 4; ++i) touch.move({500.0f - 25 * i, 238});
  touch.up({400, 285});
  step(15);
  EXPECT_NEAR(menuX(s), 450, 1e-3);
}

TEST_F(KelScrollTest, AShortRowFlipsBetweenItsEnds) {
  KelScroll* s = strip(3, 100, 80, 10, {0, 200}, SlideHorizontal);
  EXPECT_FLOAT_EQ(menuX(s), 165);
  touch.down({700, 700});
  touch.up({700, 700});
  step(8);
  EXPECT_NEAR(menuX(s), 768 - 165, 1e-3);
  touch.down({700, 700});
  touch.up({700, 700});
  step(8);
  EXPECT_NEAR(menuX(s), 165, 1e-3);
}

TEST_F(KelScrollTest, ADragThatStartsOutsideTheBandDoesNotMove) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  touch.down({400, 400});
  touch.move({390, 200});  // crosses into the band
  touch.move({300, 200});
  EXPECT_FLOAT_EQ(menuX(s), 550);
  touch.up({300, 200});
  // A drag that leaves the band freezes while outside.
  touch.down({400, 200});
  touch.move({380, 200});
  touch.move({360, 300});
  touch.move({340, 200});
  EXPECT_NEAR(menuX(s), 550 - 20 - 40, 1e-3);  // the point outside was not taken as last point
  touch.up({340, 200});
}

TEST_F(KelScrollTest, ColumnDragsVerticallyAndSnaps) {
  KelScroll* s = strip(8, 100, 150, 10, {100, 0}, SlideVertical);
  float start = menuY(s);         // 384
  drag({100, 500}, {0, -40}, 8);  // dragged down past the start
  EXPECT_NEAR(menuY(s), start - 40, 1e-3);
  step(8);
  EXPECT_NEAR(menuY(s), start, 1e-3);
  drag({100, 500}, {0, 300}, 30);  // up past the end (640)
  step(8);
  EXPECT_NEAR(menuY(s), 640, 1e-3);
  drag({300, 500}, {0, -100}, 10);  // outside the column's band
  step(8);
  EXPECT_NEAR(menuY(s), 640, 1e-3);
}

TEST_F(KelScrollTest, TapFiresOnReleaseAndRecordsWhere) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  (void)s;
  touch.down({60, 210});  // first button spans x 5-105
  EXPECT_TRUE(fires->tags.empty());
  touch.up({62, 215});
  EXPECT_EQ(fires->tags, (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(getposX, 62);
  EXPECT_FLOAT_EQ(getposY, 215);
  EXPECT_EQ(layer->began, 0);  // the button's menu swallowed it
  touch.down({60, 500});       // off the strip
  touch.up({60, 500});
  EXPECT_EQ(layer->began, 1);
}

TEST_F(KelScrollTest, DraggingTheStripFarDoesNotPressButtons) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  drag({300, 200}, {-40, 0}, 4);
  EXPECT_TRUE(fires->tags.empty());
  step(10);
  float x = menuX(s);
  drag({300, 200}, {-10, 0}, 2);
  ASSERT_EQ(fires->tags.size(), 1u);
  // The button under the finger at release (x 290), the strip having moved to 500:
  // buttons span 110 each from x = 500 − 545 = −45, so the fourth.
  EXPECT_EQ(fires->tags[0], 4);
  EXPECT_NEAR(menuX(s), x - 10, 1e-3);
}

TEST_F(KelScrollTest, TouchOffFreezesButtonsAndStripButStillSnaps) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  s->menu()->setPosition(600, 200);  // beyond the start
  s->touchOff(true);
  drag({300, 200}, {-5, 0}, 1);
  EXPECT_TRUE(fires->tags.empty());
  step(8);
  EXPECT_NEAR(menuX(s), 550, 1e-3);  // snapped all the same
  drag({300, 200}, {-100, 0}, 10);
  step(20);
  EXPECT_NEAR(menuX(s), 550, 1e-3);
  s->touchOff(false);
  touch.down({300, 200});
  touch.up({300, 200});
  EXPECT_EQ(fires->tags.size(), 1u);
}

TEST_F(KelScrollTest, HiddenButtonsAreInertButTheStripStillDrags) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  s->applyHidden(true);
  EXPECT_FALSE(s->menu()->isVisible());
  EXPECT_TRUE(s->isVisible());
  touch.down({300, 200});
  touch.move({250, 200});
  touch.up({250, 200});
  EXPECT_TRUE(fires->tags.empty());
  EXPECT_NEAR(menuX(s), 500, 1e-3);
}

TEST_F(KelScrollTest, OffScrollingKeepsButtonsWorkingButNothingMoves) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  s->offScrolling(true);
  drag({300, 200}, {30, 0}, 3);
  step(10);
  EXPECT_FLOAT_EQ(menuX(s), 550);
  touch.down({300, 200});
  touch.up({300, 200});
  EXPECT_EQ(fires->tags.size(), 1u);
}

TEST_F(KelScrollTest, ResetPositionAndPages) {
  KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
  s->moveToNextPage();
  step(8);
  EXPECT_NEAR(menuX(s), 218, 1e-3);
  s->resetPosition();
  step(2);
  EXPECT_NEAR(menuX(s), 550, 1e-3);
}

TEST_F(KelScrollTest, ResetPositionStopsAMoveStillRunning) {
  // Each running move would outlast the reset's 0.001 s one and leave the strip where it ends.
  struct Case {
    const char* name;
    std::function<void(KelScroll*)> start;
  };
  const Case cases[] = {
      {"coast",
       [this](KelScroll*) {
         drag({500, 200}, {-100, 0}, 4);
       }},
      {"snap to the far end", [](KelScroll* s) { s->moveToNextPage(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KelScroll* s = strip(10, 100, 80, 10, {0, 200}, SlideHorizontal);
    c.start(s);
    step(2);
    ASSERT_LT(menuX(s), 550);
    s->resetPosition();
    step(20);
    EXPECT_NEAR(menuX(s), 550, 1e-3);
    s->removeFromParent();
  }
}

TEST_F(KelScrollTest, LocksCheckTheirRange) {
  KelScroll* s = strip(4, 100, 80, 10, {0, 200}, SlideHorizontal);
  gw::LogCapture log;
  s->addLock(1, 4);
  EXPECT_TRUE(log.lines().empty());
  s->addLock(0, 2);
  s->addLock(2, 5);
  EXPECT_EQ(log.count("ERROR: Invalid Number - Please enter valid range"), 2);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(s->lockMark(i), nullptr);
    EXPECT_TRUE(s->lockMark(i)->isVisible());
    // A child of its button at the button's centre, above it.
    EXPECT_EQ(s->lockMark(i)->parent(), s->menu()->children()[i]);
    EXPECT_EQ(s->lockMark(i)->position(), (Vec2{50, 40}));
    EXPECT_EQ(s->lockMark(i)->zOrder(), 10);
  }
  s->removeLock(1);
  EXPECT_FALSE(s->lockMark(1)->isVisible());
  s->removeLock(-1);
  s->removeLock(10);
  s->removeLocks();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(s->lockMark(i)->isVisible());
  s->addLock(2, 3);
  EXPECT_FALSE(s->lockMark(0)->isVisible());
  EXPECT_TRUE(s->lockMark(1)->isVisible());
  EXPECT_TRUE(s->lockMark(2)->isVisible());
  EXPECT_FALSE(s->lockMark(3)->isVisible());
}

TEST_F(KelScrollTest, NewLockMarksAreHidden) {
  KelScroll* s = strip(2, 100, 80, 10, {0, 200}, SlideHorizontal);
  ASSERT_NE(s->lockMark(0), nullptr);
  EXPECT_FALSE(s->lockMark(0)->isVisible());
  EXPECT_EQ(s->lockMark(2), nullptr);
}

// --- KelScrollingMenu on its own: the fire rule -----------------------------------

struct FireCase {
  const char* name;
  float begin, last_move, end;  // x of down, of the last move (NAN: no move), of up
  bool fires;
};

TEST_F(KelScrollTest, TheFireRuleCountsSidewaysTravelAsymmetrically) {
  const FireCase cases[] = {
      {"tap", 300, NAN, 300, true},
      {"left 10", 300, 290, 290, true},
      {"left 14.9", 300, 285.1f, 285.1f, true},
      {"left 15", 300, 285, 285, false},
      {"left 40", 300, 260, 260, false},
      {"right 10", 300, 310, 310, true},
      {"right 15", 300, 315, 315, false},
      {"right 40", 300, 340, 340, false},
      {"moved left, released far right", 300, 290, 400, true},
      {"moved right, released far left", 300, 310, 200, true},
      {"moved back to the start, released far", 300, 300, 400, true},
      {"moved left, released at the start", 300, 200, 300, true},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.name);
    fires->tags.clear();
    KelScrollingMenu* menu = KelScrollingMenu::create(gwtest::makeItem(0, 0, 700, 100, 9, fires), nullptr);
    layer->addChild(menu);
    touch.down({c.begin, 512});
    if (!std::isnan(c.last_move)) touch.move({c.last_move, 512});
    touch.up({c.end, 512});
    EXPECT_EQ(fires->tags.size(), c.fires ? 1u : 0u);
    menu->removeFromParent();
  }
}

TEST_F(KelScrollTest, LastMoveXCarriesOverToTheNextTouch) {
  KelScrollingMenu* menu = KelScrollingMenu::create(gwtest::makeItem(0, 0, 700, 100, 9, fires), nullptr);
  layer->addChild(menu);
  touch.down({300, 512});
  touch.move({500, 512});
  touch.up({500, 512});
  EXPECT_TRUE(fires->tags.empty());
  // A tap with no move: last move x is still 500 (> begin), end − begin = 0 < 15: fires.
  touch.down({100, 512});
  touch.up({140, 512});
  EXPECT_TRUE(fires->tags.empty());  // 40 to the right with the old last move to the right
  touch.down({100, 512});
  touch.up({110, 512});
  EXPECT_EQ(fires->tags.size(), 1u);
  EXPECT_FLOAT_EQ(menu->lastMoveX(), 500);
}

TEST_F(KelScrollTest, ScrollingMenuInvalidStateLines) {
  KelScrollingMenu* menu = KelScrollingMenu::create(gwtest::makeItem(0, 0, 100, 100, 9, fires), nullptr);
  gw::LogCapture log;
  gw::Touch* t = new gw::Touch(0, {384, 512});
  menu->touchMoved(t);
  menu->touchEnded(t);
  menu->touchCancelled(t);
  t->release();
  EXPECT_EQ(log.count("invalid state"), 3);
  EXPECT_TRUE(fires->tags.empty());
}

}  // namespace

namespace {

TEST_F(KelScrollTest, AColumnFiresAfterAVerticalDrag) {
  KelScroll* s = strip(8, 100, 150, 10, {100, 0}, SlideVertical);
  // Dragging inside the limits: menu y 384 → 424 with the finger; the button under it stays.
  drag({100, 900}, {0, 40}, 4);
  EXPECT_NEAR(menuY(s), 424, 1e-3);
  ASSERT_EQ(fires->tags.size(), 1u);
  EXPECT_EQ(fires->tags[0], 1);
  // Sideways by 20 on the way: nothing.
  touch.down({100, 900});
  touch.move({120, 910});
  touch.up({120, 910});
  EXPECT_EQ(fires->tags.size(), 1u);
}

}  // namespace
