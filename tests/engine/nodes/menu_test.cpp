/*
 * Drives a menu with touches sent through the director's dispatcher, so hit testing, priority and
 * swallowing all take part. SetUp builds a scene with a touch layer behind a menu of two items;
 * send carries one touch through its phases, and tap makes a press and a release at one point.
 * Results show in the items' selected state, in the senders listed by target and in the count kept
 * by below. Later tests turn to layout, tint, dumps and items loaded from image files.
 */
#include "engine/nodes/menu.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu_item.h"
#include "engine/render/image.h"
#include "support/engine_fixture.h"
#include "support/run_grinwell.h"

namespace {

using gw::Menu;
using gw::MenuItemImage;
using gw::Node;
using gw::Touch;
using gw::TouchPhase;
using gw::Vec2;

/// A stand-in image: a sized node that reports a file name in dumps.
class FakeImage : public Node {
 public:
  static FakeImage* create(std::string file) {
    FakeImage* n = gw::makeAutoreleased<FakeImage>();
    n->file_ = std::move(file);
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    return n;
  }

 protected:
  void dumpFields(nlohmann::json& out) const override { out["image"] = file_; }

 private:
  std::string file_;
};

/// Records what reached the handlers below the menu.
class Below : public gw::Layer {
 public:
  int began = 0;
  void touchesBegan(const gw::TouchSet& set) override { began += static_cast<int>(set.size()); }
};

class Target : public gw::Ref {
 public:
  // Keeps the senders in order with repeats, so a test can tell which item fired and whether it
  // fired twice.
  void onTap(gw::Ref* sender) { fired.push_back(sender); }
  std::vector<gw::Ref*> fired;
};

class MenuTest : public gwtest::EngineTest {
 public:
  // Builds everything anew, so a loop over cases can call it again after TearDown. The base SetUp
  // runs first because runScene needs a working engine.
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
    below = gw::makeAutoreleased<Below>();
    below->setTouchEnabled(true);
    scene->addChild(below);
    target = gw::makeAutoreleased<Target>();
    // Two items stacked: a at the window centre + (0, 100), b at the centre.
    a = item("a");
    b = item("b");
    a->setPosition(0, 100);
    // The list of items ends with nullptr, and the order given here becomes the z order: a gets 0
    // and b gets 1.
    menu = Menu::create(a, b, nullptr);
    scene->addChild(menu, 1);
  }

  MenuItemImage* item(const std::string& name) {
    return MenuItemImage::createWithNodes(
        FakeImage::create(name + ".png"), FakeImage::create(name + "_sel.png"),
        FakeImage::create(name + "_off.png"), target.get(), menu_selector(Target::onTap));
  }
  // A began phase makes a new touch and later phases move that same object, as the menu follows
  // one touch from press to release. Call it with kBegan first, since touch is null until then.
  Touch* send(TouchPhase phase, Vec2 at) {
    if (phase == TouchPhase::kBegan) {
      touch = gw::makeAutoreleased<Touch>(0, at);
    } else {
      touch->moveTo(at);
    }
    gw::Director::get().touchDispatcher().dispatch(phase, {touch.get()});
    return touch.get();
  }
  void tap(Vec2 at) {
    send(TouchPhase::kBegan, at);
    send(TouchPhase::kEnded, at);
  }

  // The window is 768 x 1024, so its centre is (384, 512), where b sits; a is 100 higher, at y =
  // 612. Items are 50 tall, so the two don't overlap, and kOff misses both.
  static constexpr Vec2 kOnA{384, 612}, kOnB{384, 512}, kOff{100, 100};
  gw::Scene* scene = nullptr;
  Below* below = nullptr;
  gw::RefPtr<Target> target;
  MenuItemImage *a = nullptr, *b = nullptr;
  Menu* menu = nullptr;
  gw::RefPtr<Touch> touch;
};

TEST_F(MenuTest, FiresTheItemUnderTheFingerOnReleaseOnly) {
  send(TouchPhase::kBegan, kOnA);
  EXPECT_TRUE(target->fired.empty());
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(a->selectedImage()->isVisible());
  EXPECT_FALSE(a->normalImage()->isVisible());
  send(TouchPhase::kEnded, kOnA);
  // Comparing the whole list proves that a fired exactly once and that b didn't fire.
  EXPECT_EQ(target->fired, (std::vector<gw::Ref*>{a}));
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(a->normalImage()->isVisible());
  EXPECT_EQ(menu->state(), Menu::State::kWaiting);
}

TEST_F(MenuTest, SlidingMovesTheHighlightAndLiftingOffFiresNothing) {
  send(TouchPhase::kBegan, kOnA);
  // The highlight follows the finger, and the release fires the item under it then, not the one
  // first pressed.
  send(TouchPhase::kMoved, kOnB);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  send(TouchPhase::kEnded, kOnB);
  EXPECT_EQ(target->fired, (std::vector<gw::Ref*>{b}));

  target->fired.clear();
  send(TouchPhase::kBegan, kOnA);
  send(TouchPhase::kMoved, kOff);
  // Off the items the menu holds no selection but still has the touch, so the release must end it
  // without firing.
  EXPECT_EQ(menu->selectedItem(), nullptr);
  send(TouchPhase::kEnded, kOff);
  EXPECT_TRUE(target->fired.empty());

  send(TouchPhase::kBegan, kOnA);
  // The cancel comes while the finger is still on a, so what stops the firing is the phase and not
  // the position.
  send(TouchPhase::kCancelled, kOnA);
  EXPECT_TRUE(target->fired.empty());
  EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, SwallowsTouchesOnItemsAheadOfOtherHandlers) {
  struct Early : gw::Layer {
    int began = 0;
    // Counts the touch but leaves it unclaimed, so it goes on to below. That is why a tap off the
    // items raises both counts to 1.
    bool touchBegan(Touch*) override { return ++began, false; }
  };
  Early* early = gw::makeAutoreleased<Early>();
  early->setTouchMode(gw::TouchMode::kOneByOne);
  // Even at -127 this layer must come after the menu. With the menu later in the order, the first
  // tap would be counted here.
  early->setTouchPriority(-127);
  early->setTouchEnabled(true);
  scene->addChild(early);
  tap(kOnA);
  EXPECT_EQ(early->began, 0);  // the menu comes first and swallows
  EXPECT_EQ(below->began, 0);
  tap(kOff);  // not on an item: not claimed, everyone else sees it
  EXPECT_EQ(early->began, 1);
  EXPECT_EQ(below->began, 1);
}

TEST_F(MenuTest, DisabledHiddenAndInertMenusLetTouchesThrough) {
  struct Case {
    const char* name;
    // Takes the fixture as a parameter because the pointers in it change with each SetUp; a lambda
    // that had captured a or menu would hold an old one.
    std::function<void(MenuTest&)> make_inert;
  };
  const Case cases[] = {
      {"disabled item", [](MenuTest& t) { t.a->setEnabled(false); }},
      {"hidden item", [](MenuTest& t) { t.a->setVisible(false); }},
      {"disabled menu", [](MenuTest& t) { t.menu->setEnabled(false); }},
      {"hidden menu", [](MenuTest& t) { t.menu->setVisible(false); }},
      {"hidden parent",
       [](MenuTest& t) {
         Node* holder = Node::create();
         t.scene->addChild(holder);
         // The menu has to leave the scene first, since addChild refuses a node that already has a
         // parent. The menu itself stays visible here, so it must look at its ancestors to turn
         // the touch down.
         t.menu->removeFromParent(false);
         holder->addChild(t.menu);
         holder->setVisible(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves something hidden or disabled, so the fixture is rebuilt. The new below
    // starts at 0, which makes the 1 expected after the tap belong to this case alone.
    TearDown();
    SetUp();
    c.make_inert(*this);
    tap(kOnA);
    EXPECT_TRUE(target->fired.empty());
    EXPECT_EQ(below->began, 1);
  }
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageAndIgnoresActivation) {
  a->setEnabled(false);
  EXPECT_TRUE(a->disabledImage()->isVisible());
  EXPECT_FALSE(a->normalImage()->isVisible());
  // A direct call bypasses the menu's touch handling, so the item has to check its own enabled
  // state.
  a->activate();
  EXPECT_TRUE(target->fired.empty());
  a->setEnabled(true);
  EXPECT_TRUE(a->normalImage()->isVisible());
  EXPECT_FALSE(a->disabledImage()->isVisible());
}

TEST_F(MenuTest, CallbackAndSelectorBothRunAndMayTearTheMenuDown) {
  int calls = 0;
  // b already has the selector given in item(), and this callback is added to it, so one tap must
  // raise both calls and fired to 1. Removing the menu from inside the callback must not destroy
  // the item while it is still activating.
  b->setCallback([&](gw::Ref* sender) {
    ++calls;
    EXPECT_EQ(sender, b);
    menu->removeFromParent();  // the last reference to the menu and its items goes
  });
  tap(kOnB);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(target->fired.size(), 1u);
  step();  // drains the pool: the menu dies
  tap(kOnB);
  EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, LeavingTheSceneDropsTheTrackedTouch) {
  send(TouchPhase::kBegan, kOnA);
  // Holds the menu past its removal, so that its state and its items can still be read below.
  gw::RefPtr<Menu> keep = menu;
  menu->removeFromParent();
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(menu->state(), Menu::State::kWaiting);
  // The finger lifts after the menu has gone. The touch was dropped on leaving, so this release
  // must not reach a.
  send(TouchPhase::kEnded, kOnA);
  EXPECT_TRUE(target->fired.empty());
}

TEST_F(MenuTest, GeometryStandsAtTheCentreWithItsOriginThere) {
  EXPECT_EQ(menu->position(), Vec2(384, 512));
  EXPECT_EQ(menu->contentSize(), gw::Size(768, 1024));
  EXPECT_EQ(a->zOrder(), 0);
  EXPECT_EQ(b->zOrder(), 1);
  // Items are 100 x 50 with a centred anchor, so the local point (50, 25) is the middle of b.
  EXPECT_EQ(b->convertToWorldSpace({50, 25}), Vec2(384, 512));  // an item at (0, 0) sits at the centre
  EXPECT_EQ(a->contentSize(), gw::Size(100, 50));
}

TEST_F(MenuTest, AlignsItemsAboutItsOrigin) {
  MenuItemImage* c = item("c");
  // Layout must use the scaled size; with the plain 100 x 50 the positions below would come out
  // differently.
  c->setScale(2);  // 200 x 100
  menu->addChild(c, 2);
  menu->alignItemsVertically();
  // Heights 50, 50, 100 with 5 between: 210 in all, top at +105.
  EXPECT_EQ(a->position(), Vec2(0, 80));
  // From the top at 105, a takes 105 to 55 and is centred at 80. After the gap of 5, b takes 50 to
  // 0, centre 25, and c takes -5 to -105, centre -55.
  EXPECT_EQ(b->position(), Vec2(0, 25));
  EXPECT_EQ(c->position(), Vec2(0, -55));
  menu->alignItemsHorizontally(10);
  // Widths 100, 100, 200 with 10 between: 420 in all, left at -210.
  EXPECT_EQ(a->position(), Vec2(-160, 0));
  // From the left at -210, a ends at -110. After the gap of 10, b runs from -100 to 0, centre -50,
  // and c from 10 to 210, centre 110.
  EXPECT_EQ(b->position(), Vec2(-50, 0));
  EXPECT_EQ(c->position(), Vec2(110, 0));
}

TEST_F(MenuTest, OpacityAndColourPassToItemsAndTheirImages) {
  menu->setOpacity(100);
  menu->setColor({10, 20, 30});
  // The values are set on the menu alone and must pass down two levels, reaching the images that
  // aren't showing as well.
  for (MenuItemImage* it : {a, b}) {
    EXPECT_EQ(it->opacity(), 100);
    for (Node* image : {it->normalImage(), it->selectedImage(), it->disabledImage()}) {
      EXPECT_EQ(image->opacity(), 100);
      EXPECT_EQ(image->color().g, 20);
    }
  }
  // A replaced image takes the item's current look.
  a->setNormalImage(FakeImage::create("a2.png"));
  EXPECT_EQ(a->normalImage()->opacity(), 100);
  EXPECT_EQ(a->normalImage()->color().b, 30);
  // A plain item leaves its images' own tint alone.
  FakeImage* tinted = FakeImage::create("t.png");
  tinted->setColor({1, 2, 3});
  tinted->setOpacity(50);
  // No opacity or colour is set on this item, so wrapping the image must not overwrite its tint
  // with the item's defaults. The null images are allowed.
  MenuItemImage* plain = MenuItemImage::createWithNodes(tinted, nullptr, nullptr);
  EXPECT_EQ(plain->normalImage()->color().r, 1);
  EXPECT_EQ(plain->normalImage()->opacity(), 50);
}

TEST_F(MenuTest, DumpShowsTheNormalImageFile) {
  nlohmann::json out;
  a->dump(out);
  EXPECT_EQ(out["kind"], "MenuItemImage");
  EXPECT_EQ(out["image"], "a.png");
  a->setNormalImage(FakeImage::create("other.png"));
  // The same JSON object is reused, so each dump must overwrite the keys left by the one before.
  a->dump(out);
  EXPECT_EQ(out["image"], "other.png");
  menu->dump(out);
  EXPECT_EQ(out["kind"], "Menu");
}

TEST_F(MenuTest, ItemsFromImageFiles) {
  gwtest::TempDir dir("menu-images");
  gw::Image image;
  image.width = 40;
  image.height = 30;
  // Four bytes for each pixel, 40 * 30 * 4 = 4800, all 255, which gives opaque white.
  image.rgba.assign(40 * 30 * 4, 255);
  ASSERT_TRUE(gw::writePng((dir / "btn.png").string(), image));
  ASSERT_TRUE(gw::writePng((dir / "btn_on.png").string(), image));
  const std::string normal = (dir / "btn.png").string(), pressed = (dir / "btn_on.png").string();

  MenuItemImage* item = MenuItemImage::create(normal, pressed, target.get(), menu_selector(Target::onTap));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->contentSize(), gw::Size(40, 30));
  EXPECT_NE(item->selectedImage(), nullptr);
  EXPECT_EQ(item->disabledImage(), nullptr);
  nlohmann::json out;
  item->dump(out);
  EXPECT_EQ(out["image"], normal);
  item->activate();
  EXPECT_EQ(target->fired, (std::vector<gw::Ref*>{item}));

  gw::LogCapture log;
  // The normal image is required, so without it there is no item and an error is logged.
  EXPECT_EQ(MenuItemImage::create((dir / "missing.png").string(), pressed), nullptr);
  EXPECT_TRUE(log.contains("ERROR: "));
  log.clear();
  // A missing pressed image costs the item that one image, and the log names the file.
  MenuItemImage* partial = MenuItemImage::create(normal, (dir / "missing.png").string());
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->selectedImage(), nullptr);
  EXPECT_TRUE(log.contains("missing.png"));
}

}  // namespace
