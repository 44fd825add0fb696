// The node facade: KelImage, KelButtonImage, KelButton and the shared operations.
#include "toolkit/KelImage.h"

#include <gtest/gtest.h>

#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "support/menu_items.h"
#include "support/render_fixture.h"
#include "support/touch_driver.h"
#include "toolkit/KelButton.h"
#include "toolkit/KelButtonImage.h"
#include "toolkit/KelMemoryManagement.h"

namespace {

// Gives each test a running scene and three images. The sizes of a.png and b.png differ in both
// directions, so a measured width or height tells which image it came from.
class KelImageTest : public gwtest::NullRenderTest {
 protected:
  void SetUp() override {
    NullRenderTest::SetUp();
    scene = runScene();
    makeImage("a.png", 40, 30);
    makeImage("b.png", 80, 90);
    makeImage("a_down.png", 40, 30);
  }
  // A plain pointer that holds no reference of its own.
  gw::Scene* scene = nullptr;
};

TEST_F(KelImageTest, AlphaDropsTheFractionAndKeepsTheLowEightBits) {
  struct Case {
    float alpha;
    uint8_t opacity;
  };
  // The fraction goes first, then all but the low 8 bits: 255.9 becomes 255, 257 becomes 257 - 256
  // = 1, 511 becomes 255, and -1 wraps round to 255. Nothing is clamped, so 256 turns the sprite
  // fully transparent.
  const Case cases[] = {{0, 0},   {128, 128}, {128.7f, 128}, {255, 255}, {255.9f, 255},
                        {256, 0}, {257, 1},   {511, 255},    {-1, 255},  {0.99f, 0}};
  gw::Sprite* s = KelImage::imageAdd(scene, "a.png");
  for (const Case& c : cases) {
    KelImage::applyAlpha(s, c.alpha);
    EXPECT_EQ(s->opacity(), c.opacity) << c.alpha;
    // Reading gives back the stored byte, not the number that was passed in: 128.7 comes back as
    // 128.
    EXPECT_FLOAT_EQ(KelImage::fetchAlpha(s), c.opacity);
  }
}

TEST_F(KelImageTest, HiddenIsNotVisible) {
  gw::Sprite* s = KelImage::imageAdd(scene, "a.png");
  KelImage::applyHidden(s, true);
  EXPECT_FALSE(s->isVisible());
  KelImage::applyHidden(s, false);
  EXPECT_TRUE(s->isVisible());
}

TEST_F(KelImageTest, ImageAddOverloadsPlaceAndAttach) {
  // Without a parent argument the sprite stays unattached, and the caller has to add it somewhere
  // to keep it.
  gw::Sprite* loose = KelImage::imageAdd("a.png");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->parent(), nullptr);
  gw::Sprite* placed = KelImage::imageAdd(scene, "b.png", 10, 20);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->parent(), scene);
  EXPECT_EQ(placed->position(), (gw::Vec2{10, 20}));
  // Order and tag were left out of the call, so these are their defaults.
  EXPECT_EQ(placed->zOrder(), 0);
  EXPECT_EQ(placed->tag(), gw::Node::kInvalidTag);
  // The size comes from the image itself, 80 by 90.
  EXPECT_FLOAT_EQ(KelImage::fetchWidth(placed), 80);
  EXPECT_FLOAT_EQ(KelImage::fetchHeight(placed), 90);
}

TEST_F(KelImageTest, MissingImagesGiveNullAndAttachNothing) {
  gw::LogCapture log;
  // Counted beforehand so that a sprite attached in spite of the failure would show.
  size_t before = scene->children().size();
  EXPECT_EQ(KelImage::imageAdd(scene, "missing.png"), nullptr);
  EXPECT_EQ(KelImage::imageAdd(scene, "missing.png", 1, 2), nullptr);
  EXPECT_EQ(scene->children().size(), before);
  // Two calls failed, and each must log at least one error.
  EXPECT_GE(log.count("ERROR: "), 2);
  // The operations shrug off the null a scene keeps.
  KelImage::applyPosition(nullptr, 1, 2);
  KelImage::applyAlpha(nullptr, 3);
  KelImage::imageChange(nullptr, "a.png");
  EXPECT_FLOAT_EQ(KelImage::fetchPositionX(nullptr), 0);
  // The normal image is missing, and that alone makes the whole item null although the pressed
  // image exists.
  EXPECT_EQ(KelButtonImage::imageAdd("missing.png", "a.png"), nullptr);
}

TEST_F(KelImageTest, ImageChangeKeepsTheSpritesSize) {
  gw::Sprite* s = KelImage::imageAdd(scene, "a.png");
  KelImage::imageChange(s, "b.png");
  EXPECT_EQ(s->imageName(), "b.png");
  // These are the measurements of a.png. Taking over those of b.png would give 80 by 90.
  EXPECT_FLOAT_EQ(KelImage::fetchWidth(s), 40);
  EXPECT_FLOAT_EQ(KelImage::fetchHeight(s), 30);
}

TEST_F(KelImageTest, SpriteFramesByName) {
  gw::LogCapture log;
  EXPECT_EQ(KelImage::imageAddWithSpriteFrameName("nope"), nullptr);
  // The message is matched word for word, so changing the log text means changing this line too.
  EXPECT_TRUE(log.contains("ERROR: Invalid spriteFrameName: nope"));
  // A null frame gives a null sprite, so the result of a failed frame lookup can be passed
  // straight on.
  EXPECT_EQ(KelImage::imageAddWithSpriteFrame(nullptr), nullptr);
  gw::SpriteFrame* frame = gw::SpriteFrame::create("b.png");
  ASSERT_NE(frame, nullptr);
  // The frame is found by the name it was registered under, not by the name of its image file.
  gw::Director::get().spriteFrameCache().addSpriteFrame(frame, "bee");
  gw::Sprite* s = KelImage::imageAddWithSpriteFrameName("bee");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(KelImage::fetchWidth(s), 80);
}

TEST_F(KelImageTest, SettersAndGettersReachTheNode) {
  gw::Sprite* s = KelImage::imageAdd(scene, "a.png");
  KelImage::applyPositionX(s, 5);
  KelImage::applyPositionY(s, 6);
  KelImage::applyRotation(s, 30);
  KelImage::applyScaleX(s, 2);
  KelImage::applyScaleY(s, 3);
  KelImage::applyAnchorPoint(s, 0, 1);
  KelImage::applyTag(s, 77);
  // Red fits in a byte, while green and blue lie outside it on either side.
  KelImage::applyColor(s, 10, 300, -1);  // bytes keep the low 8 bits
  KelImage::applyFlipX(s, true);
  EXPECT_EQ(KelImage::fetchPosition(s), (gw::Vec2{5, 6}));
  EXPECT_FLOAT_EQ(KelImage::fetchRotation(s), 30);
  EXPECT_FLOAT_EQ(KelImage::fetchScaleX(s), 2);
  EXPECT_FLOAT_EQ(KelImage::fetchScaleY(s), 3);
  EXPECT_EQ(s->anchorPoint(), (gw::Vec2{0, 1}));
  EXPECT_EQ(KelImage::fetchTag(s), 77);
  // 300 - 256 = 44, and -1 wraps to 255.
  EXPECT_EQ(s->color(), (gw::Color3B{10, 44, 255}));
  EXPECT_TRUE(s->isFlipX());
  gw::Sprite* child = KelImage::imageAdd("b.png");
  // The child has to be attached before it can be reordered under this parent.
  KelImage::addObject(s, child);
  KelImage::applyReorder(s, child, 4);
  EXPECT_EQ(child->zOrder(), 4);
  KelImage::applyAction(s, gw::DelayTime::create(1));
  // The delay lasts a second and no frame has been stepped, so it still counts as running.
  EXPECT_EQ(KelImage::fetchRunAction(s), 1);
}

TEST_F(KelImageTest, ButtonImagesFireInsideAMenu) {
  // Records the tag of each item that fires. It joins the scene so that the callback target stays
  // alive while touches are sent.
  gwtest::FireLog* fires = gwtest::FireLog::create();
  scene->addChild(fires);
  gw::MenuItemImage* item =
      KelButtonImage::imageAdd("a.png", "a_down.png", fires, menu_selector(gwtest::FireLog::fired));
  ASSERT_NE(item, nullptr);
  // This is the number the log is expected to hold after a press.
  KelButtonImage::applyTag(item, 5);
  // The item is wrapped in a new menu, and the position goes to that menu. The item sits at the
  // menu's origin, so a touch at (100, 100) hits it.
  gw::Menu* menu = KelButton::btnAdd(item, scene, 100, 100);
  EXPECT_EQ(menu->parent(), scene);
  EXPECT_EQ(menu->position(), (gw::Vec2{100, 100}));
  gwtest::TouchDriver touch;
  touch.down({100, 100});
  EXPECT_TRUE(fires->tags.empty());  // the engine menu fires on release
  touch.up({100, 100});
  EXPECT_EQ(fires->tags, (std::vector<int>{5}));
  // A disabled item ignores the same press and release, so the log stays at one entry.
  KelButtonImage::applyEnabled(item, false);
  EXPECT_FALSE(KelButtonImage::fetchEnable(item));
  touch.down({100, 100});
  touch.up({100, 100});
  EXPECT_EQ(fires->tags.size(), 1u);
  // The channels are floats here and lose their fraction: 255.99 becomes 255 and does not round up
  // to 256.
  KelButtonImage::applyColor(item, 10.9f, 20.2f, 255.99f);
  EXPECT_EQ(item->color(), (gw::Color3B{10, 20, 255}));
  KelButtonImage::changeNormalImage(item, "b.png");
  // Here the item takes the size of the new image, unlike a sprite changed with
  // KelImage::imageChange, which keeps its old one.
  EXPECT_FLOAT_EQ(KelButtonImage::fetchWidth(item), 80);
}

TEST_F(KelImageTest, MenusAlignWithFiveUnitsByDefault) {
  gw::MenuItemImage* a = KelButtonImage::imageAdd("a.png", "a.png");
  gw::MenuItemImage* b = KelButtonImage::imageAdd("a.png", "a.png");
  gw::Menu* menu = KelButton::btnAddWithArray(std::vector<gw::MenuItem*>{a, b});
  // No parent was given, so the menu is left loose for the caller to attach.
  EXPECT_EQ(menu->parent(), nullptr);
  KelButton::alignItemsHorizontally(menu);
  // The items are 40 wide, so their centres lie 40 + 5 apart.
  EXPECT_FLOAT_EQ(b->position().x - a->position().x, 45);
  KelButton::alignItemsVerticallyWithPadding(menu, 10);
  // The items are 30 high and the padding is 10. The first item ends up on top, which makes the
  // difference positive.
  EXPECT_FLOAT_EQ(a->position().y - b->position().y, 40);
  KelButton::applyAlpha(menu, 100);
  EXPECT_FLOAT_EQ(KelButton::fetchAlpha(menu), 100);
  // The menu's opacity is passed down to its items.
  EXPECT_EQ(a->opacity(), 100);
  KelButton::applyEnabled(menu, false);
  EXPECT_FALSE(KelButton::fetchEnable(menu));
}

TEST_F(KelImageTest, TextureCacheHousekeeping) {
  gw::Sprite* s = KelImage::imageAdd(scene, "a.png");
  // A second texture is loaded so that the cache still has something to drop after a.png is
  // released by name.
  KelImage::imageAdd("b.png");
  auto& cache = gw::Director::get().textureCache();
  EXPECT_NE(cache.textureForKey("a.png"), nullptr);
  KelMemoryManagement::releaseImageCatchForName("a.png");
  EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
  EXPECT_NE(s->texture(), nullptr);  // the sprite keeps its own
  KelMemoryManagement::releaseAllImageCatch();
  EXPECT_EQ(cache.textureCount(), 0u);
  // The cache is empty by now, so these two calls only have to get through that state.
  KelMemoryManagement::fetchImageCatchMemory();
  KelMemoryManagement::releaseUnusedImageCatch();
}

}  // namespace
