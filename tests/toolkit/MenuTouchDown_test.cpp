/*
 * Checks a menu whose items fire on touch down instead of on release. The fixture puts a
 * touch-enabled layer into a running scene, adds a two-item menu to that layer, and collects the
 * tags of fired items in a FireLog. Tests send touches through the driver and compare the tags,
 * the menu's tracking and selection state, and the touches the layer received. The menu follows
 * one touch at a time and lets it pass on to the layer.
 */
#include "toolkit/MenuTouchDown.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "support/engine_fixture.h"
#include "support/menu_items.h"
#include "support/touch_driver.h"

namespace menutouchdown_test {
namespace {

using gw::Vec2;

/// A scene layer that records the touches it gets, all at once.
class SceneLayer : public gw::Layer {
 public:
  static SceneLayer* create() { return gw::makeAutoreleased<SceneLayer>(); }
  void touchesBegan(const gw::TouchSet& t) override { log.push_back("began " + std::to_string(t.size())); }
  void touchesMoved(const gw::TouchSet&) override { log.push_back("moved"); }
  void touchesEnded(const gw::TouchSet&) override { log.push_back("ended"); }
  std::vector<std::string> log;
};

class MenuTouchDownTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
    layer = SceneLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    fires = gwtest::FireLog::create();
    scene->addChild(fires);
    // Items are placed relative to the window centre (384, 512).
    a = gwtest::makeItem(-100, 0, 80, 80, 1, fires);
    b = gwtest::makeItem(100, 0, 80, 80, 2, fires);
    menu = MenuTouchDown::create(a, b, nullptr);
    layer->addChild(menu);
    step();
  }
  gw::Scene* scene = nullptr;
  SceneLayer* layer = nullptr;
  gwtest::FireLog* fires = nullptr;
  gw::MenuItem *a = nullptr, *b = nullptr;
  MenuTouchDown* menu = nullptr;
  gwtest::TouchDriver touch;
  // Window points of the items: 384 − 100 = 284 and 384 + 100 = 484. kOff is 388 units above both
  // and hits neither.
  static constexpr Vec2 kOnA{284, 512}, kOnB{484, 512}, kOff{384, 900};
};

TEST_F(MenuTouchDownTest, NewMenuStandsAtTheWindowCentreWithItemsInOrder) {
  EXPECT_EQ(menu->position(), (Vec2{384, 512}));
  EXPECT_EQ(menu->contentSize(), (gw::Size{768, 1024}));
  ASSERT_EQ(menu->children().size(), 2u);
  EXPECT_EQ(menu->children()[0], a);
  // The first argument gets the lower z order, so sorting the children by z keeps the order of the
  // arguments.
  EXPECT_LT(a->zOrder(), b->zOrder());
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_FALSE(menu->isTracking());
}

TEST_F(MenuTouchDownTest, FiresOnceOnTouchDownAndNotOnRelease) {
  touch.down(kOnA);
  EXPECT_EQ(fires->tags, (std::vector<int>{1}));
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(menu->isTracking());
  step(5);
  touch.up(kOnA);
  // The tag was already there before the release; lifting only clears the selection and the
  // tracking.
  EXPECT_EQ(fires->tags, (std::vector<int>{1}));
  EXPECT_FALSE(a->isSelected());
  EXPECT_FALSE(menu->isTracking());
}

TEST_F(MenuTouchDownTest, SlidingOntoASecondItemOnlyShowsItSelected) {
  touch.down(kOnA);
  touch.move(kOnB);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  EXPECT_EQ(menu->selectedItem(), b);
  touch.move(kOff);
  EXPECT_FALSE(b->isSelected());
  EXPECT_EQ(menu->selectedItem(), nullptr);
  touch.move(kOnB);
  // Lifting on b must not fire it. A touch fires only the item it went down on, so the tags stay
  // {1}.
  touch.up(kOnB);
  EXPECT_EQ(fires->tags, (std::vector<int>{1}));
  EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTouchDownTest, TheSceneStillReceivesTheTouch) {
  touch.down(kOnA);
  touch.move(kOnB);
  touch.up(kOnB);
  EXPECT_EQ(fires->tags.size(), 1u);
  EXPECT_EQ(layer->log, (std::vector<std::string>{"began 1", "moved", "ended"}));
}

struct InertCase {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing; whatever a case
  // changes is passed in.
  void (*apply)(MenuTouchDown* menu, gw::MenuItem* a, gw::Node* parent);
};

TEST_F(MenuTouchDownTest, InertItemsAndMenusClaimNothing) {
  const InertCase cases[] = {
      {"disabled item", [](MenuTouchDown*, gw::MenuItem* a, gw::Node*) { a->setEnabled(false); }},
      {"hidden item", [](MenuTouchDown*, gw::MenuItem* a, gw::Node*) { a->setVisible(false); }},
      {"hidden menu", [](MenuTouchDown* m, gw::MenuItem*, gw::Node*) { m->setVisible(false); }},
      {"disabled menu", [](MenuTouchDown* m, gw::MenuItem*, gw::Node*) { m->setEnabled(false); }},
      {"hidden parent", [](MenuTouchDown*, gw::MenuItem*, gw::Node* p) { p->setVisible(false); }},
  };
  for (const InertCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer is passed as the parent. Hiding it silences the menu, yet the layer's own touch
    // handler must still run, as the "began 1" check expects in every case.
    c.apply(menu, a, layer);
    layer->log.clear();
    touch.down(kOnA);
    EXPECT_TRUE(fires->tags.empty());
    EXPECT_FALSE(menu->isTracking());
    EXPECT_FALSE(a->isSelected());
    touch.up(kOnA);
    EXPECT_EQ(layer->log.front(), "began 1");  // the touch goes on to the scene
    // Everything is restored, whichever change this case made, so that the next one starts with a
    // working menu.
    a->setEnabled(true);
    a->setVisible(true);
    menu->setVisible(true);
    menu->setEnabled(true);
    layer->setVisible(true);
  }
  // Back to normal: it fires again.
  touch.down(kOnA);
  touch.up(kOnA);
  EXPECT_EQ(fires->tags, (std::vector<int>{1}));
}

TEST_F(MenuTouchDownTest, TheFirstMatchingItemInChildOrderWins) {
  gw::MenuItem* under = gwtest::makeItem(-100, 0, 80, 80, 3, fires);
  menu->addChild(under, 5);  // above a in drawing order, after it in child order
  touch.down(kOnA);
  touch.up(kOnA);
  // With a hidden, the search passes over it and reaches the item tagged 3 at the same spot.
  a->setVisible(false);
  touch.down(kOnA);
  touch.up(kOnA);
  EXPECT_EQ(fires->tags, (std::vector<int>{1, 3}));
}

TEST_F(MenuTouchDownTest, ASecondFingerWhileTrackingIsNotClaimed) {
  touch.down(kOnA, 0);
  // The second argument tells the fingers apart. Finger 1 lands on b while finger 0 is tracked, so
  // b neither fires nor shows as selected, but the layer still hears of both.
  touch.down(kOnB, 1);
  EXPECT_EQ(fires->tags, (std::vector<int>{1}));
  EXPECT_FALSE(b->isSelected());
  touch.up(kOnB, 1);
  touch.up(kOnA, 0);
  EXPECT_EQ(layer->log, (std::vector<std::string>{"began 1", "began 1", "ended", "ended"}));
}

TEST_F(MenuTouchDownTest, UntrackedEventsWriteTheInvalidStateLine) {
  gw::LogCapture log;
  // Built by hand and given straight to the handlers, so no touch down has started tracking. The
  // test owns this reference and releases it after the calls.
  gw::Touch* t = new gw::Touch(0, kOnA);
  menu->touchMoved(t);
  menu->touchEnded(t);
  menu->touchCancelled(t);
  t->release();
  ASSERT_EQ(log.lines().size(), 3u);
  for (const std::string& line : log.lines()) {
    // rfind with position 0 can only match at the start of the line, which makes it a prefix test.
    EXPECT_EQ(line.rfind("ERROR: MenuTouchDown", 0), 0u) << line;
    EXPECT_NE(line.find("invalid state"), std::string::npos) << line;
  }
  EXPECT_TRUE(fires->tags.empty());
}

TEST_F(MenuTouchDownTest, AHandlerMayRemoveTheMenu) {
  class Remover : public gw::Node {
   public:
    static Remover* create() { return gw::makeAutoreleased<Remover>(); }
    // The sender is the item, so its parent is the menu. The menu is thus removed from inside its
    // own touch-down handling, and the code that runs after the item fires has to cope with that.
    void fired(gw::Ref* sender) { static_cast<gw::Node*>(sender)->parent()->removeFromParent(); }
  };
  Remover* remover = Remover::create();
  scene->addChild(remover);
  gw::MenuItem* c = gw::MenuItem::create(remover, menu_selector(Remover::fired));
  c->setContentSize({50, 50});
  c->setPosition(0, 300);
  MenuTouchDown* other = MenuTouchDown::create(c, nullptr);
  layer->addChild(other);
  // The item is 300 above the window centre: 512 + 300 = 812.
  touch.down({384, 812});
  EXPECT_EQ(other->parent(), nullptr);
  // The release and the extra frame check that nothing still relies on the removed menu.
  touch.up({384, 812});
  step();
}

TEST_F(MenuTouchDownTest, CreatesFromArraysAndNothing) {
  EXPECT_NE(MenuTouchDown::create(), nullptr);
  EXPECT_EQ(MenuTouchDown::create()->children().size(), 0u);
  // A null array gives an empty menu, just like an empty argument list, not a null pointer.
  EXPECT_EQ(MenuTouchDown::createWithArray(nullptr)->children().size(), 0u);
  gw::Array* items = gw::Array::create();
  items->addObject(gwtest::makeItem(0, 0, 10, 10, 7, fires));
  EXPECT_EQ(MenuTouchDown::createWithArray(items)->children().size(), 1u);
}

}  // namespace
}  // namespace menutouchdown_test

namespace menutouchdown_test {
namespace {

TEST_F(MenuTouchDownTest, LeavingTheSceneWhileTrackingLetsGoQuietly) {
  touch.down(kOnA);
  gw::LogCapture log;
  // Holds the menu past its removal, so its state can still be read below.
  gw::RefPtr<MenuTouchDown> keep(menu);
  // Leaving the scene ends the tracking and drops the selection without the "invalid state" line
  // that a stray touch event would log.
  menu->removeFromParent();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(menu->isTracking());
  EXPECT_FALSE(a->isSelected());
  touch.up(kOnA);  // the menu is no longer registered
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MenuTouchDownTest, RegistersAtPriorityZeroAfterSwallowingMenus) {
  // An engine menu (-128, swallowing) over the same spot takes the touch first.
  gw::Menu* engine_menu = gw::Menu::create(gwtest::makeItem(-100, 0, 80, 80, 50, fires), nullptr);
  layer->addChild(engine_menu);
  touch.down(kOnA);
  touch.up(kOnA);
  EXPECT_EQ(fires->tags, (std::vector<int>{50}));
}

}  // namespace
}  // namespace menutouchdown_test
