// A flattened subtree draws its kept picture while nothing in it changes, the
// subtree itself on a frame something did, and looks as the subtree does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/nodes/flattened_subtree.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "support/render_fixture.h"

namespace flattened_subtree_test {

using gw::Sprite;

class FlattenedSubtreeTest : public gwtest::GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    setView(120 * pixels_per_unit_, 100 * pixels_per_unit_, 120, 100);
    gwtest::Pixels disc = gwtest::solidPixels(40, 40, 0, 0, 0, 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        int dx = x - 20, dy = y - 20;
        if (dx * dx + dy * dy > 360) continue;
        uint8_t* p = &disc.rgba[(size_t(y) * 40 + size_t(x)) * 4];
        p[0] = uint8_t(60 + 4 * x), p[1] = uint8_t(200 - 3 * y), p[2] = 120, p[3] = uint8_t(255 - 2 * x);
      }
    makeImage("disc.png", disc);
    root_ = gw::Node::create();
    root_->addChild(gw::LayerColor::create({40, 50, 60, 255}));
    layer_ = gw::Layer::create();
    root_->addChild(layer_);
    first_ = Sprite::create("disc.png");
    second_ = Sprite::create("disc.png");
    third_ = Sprite::create("disc.png");
    first_->setPosition(50, 50);
    second_->setPosition(64, 44);
    second_->setOpacity(200);
    third_->setPosition(78, 56);
    layer_->addChild(first_);
    layer_->addChild(second_);
    layer_->addChild(third_);
    frame();  // the pictures finish loading
  }

  /// The fixture anew for the next case of a table (the first case has it already).
  void fresh(bool first) {
    if (first) return;
    TearDown();
    SetUp();
  }

  /// Draws one frame; its pixels, and the pixel area drawn in *area.
  gwtest::Pixels frame(double* area = nullptr) {
    renderer_->beginFrame();
    root_->visit(*renderer_, gw::AffineTransform::identity());
    renderer_->flush();
    if (area) *area = renderer_->pixelArea();
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    return shot;
  }

  /// Share of pixels differing by more than `levels` in some channel.
  static double beyond(const gwtest::Pixels& a, const gwtest::Pixels& b, int levels) {
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    int count = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
      bool off = false;
      for (int k = 0; k < 3; ++k) off = off || std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > levels;
      count += off;
    }
    return a.rgba.empty() ? 1 : double(count) / double(a.rgba.size() / 4);
  }

  int pixels_per_unit_ = 1;
  gw::Node* root_ = nullptr;
  gw::Layer* layer_ = nullptr;
  Sprite* first_ = nullptr;
  Sprite* second_ = nullptr;
  Sprite* third_ = nullptr;
};

// A still subtree: drawn directly on the first frame, kept from the second, with the pixels of the subtree
// (within the rounding of one more blend) over the box the subtree covers instead of each sprite's area.
TEST_F(FlattenedSubtreeTest, StillSubtreeDrawsItsPictureWithTheSamePixels) {
  double direct_area = 0;
  const gwtest::Pixels direct = frame(&direct_area);
  layer_->setFlattened(true);
  double area[3] = {};
  gwtest::Pixels shots[3];
  bool pictured[3] = {};
  for (int i = 0; i < 3; ++i) {
    shots[i] = frame(&area[i]);
    pictured[i] = (layer_->flattenedPicturesDrawn() > 0);
  }
  EXPECT_FALSE(pictured[0]);
  EXPECT_TRUE(pictured[1]);
  EXPECT_TRUE(pictured[2]);
  EXPECT_DOUBLE_EQ(area[0], direct_area);
  // Backdrop plus the one box around the three discs (68 × 52 pixels at most), less than the discs.
  EXPECT_LE(area[2], 120.0 * 100 + 68 * 52);
  EXPECT_LT(area[2], direct_area);
  for (const gwtest::Pixels& shot : shots) EXPECT_EQ(beyond(direct, shot, 1), 0);
}

// Every kind of change inside is seen on the frame it happens (the changed child drawn directly, the still
// ones around it kept or drawn), then, once the changed child has rested, kept as a new picture; every frame
// shows the change.
TEST_F(FlattenedSubtreeTest, ChangesInsideAreDrawnAndKeptAgain) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a child moves", [&] { second_->setPosition(70, 40); }},
      {"a child's scale", [&] { third_->setScale(1.37f); }},
      {"a child's colour",
       [&] {
         first_->setColor({255, 0, 0});
       }},
      {"a child's opacity", [&] { first_->setOpacity(90); }},
      {"a child hides", [&] { second_->setVisible(false); }},
      {"a child is added",
       [&] {
         Sprite* fourth = Sprite::create("disc.png");
         fourth->setPosition(30, 70);
         layer_->addChild(fourth);
       }},
      {"a child goes", [&] { layer_->removeChild(second_); }},
      {"the order changes", [&] { layer_->reorderChild(first_, 3); }},
      {"a child flips", [&] { second_->setFlipX(true); }},
      {"a picture's pixels",
       [&] {
         gwtest::Pixels red = gwtest::solidPixels(40, 40, 255, 0, 0, 255);
         first_->texture()->upload(red.rgba.data(), 40 * 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(&c == cases);
    layer_->setFlattened(true);
    frame();
    frame();
    ASSERT_TRUE((layer_->flattenedPicturesDrawn() > 0));
    c.change();
    const gwtest::Pixels changed = frame();
    gwtest::Pixels resting;
    for (int i = 0; i < gw::FlattenedSubtree::kStillFramesAfterChange; ++i) resting = frame();
    const gwtest::Pixels kept = frame();
    EXPECT_EQ(layer_->flattenedPicturesDrawn(), 1);
    layer_->setFlattened(false);
    const gwtest::Pixels direct = frame();
    EXPECT_EQ(beyond(direct, changed, 1), 0);
    EXPECT_EQ(beyond(direct, resting, 1), 0);
    EXPECT_EQ(beyond(direct, kept, 1), 0);
  }
}

// The node's own transform moves the picture without drawing the subtree again; resampled, it stays close
// to the subtree drawn at that transform.
TEST_F(FlattenedSubtreeTest, TheNodesOwnTransformMovesThePicture) {
  struct Case {
    const char* name;
    float scale, rotation, dx, dy;
    bool pictured;  // false: drawn directly, its picture resampled that far would show
  };
  const Case cases[] = {
      {"breathing", 1.007f, 0, 0, 0, true},
      {"grown", 1.25f, 0, 0, 0, false},
      {"moved by fractions", 1, 0, 3.4f, -1.7f, true},
      {"turned", 1, 6, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->setScale(1);
    layer_->setRotation(0);
    layer_->setPosition(0, 0);
    layer_->setFlattened(false);
    layer_->setFlattened(true);
    frame();
    frame();
    layer_->setScale(c.scale);
    layer_->setRotation(c.rotation);
    layer_->setPosition(c.dx, c.dy);
    const gwtest::Pixels pictured = frame();
    EXPECT_EQ(layer_->flattenedPicturesDrawn() > 0, c.pictured);
    layer_->setFlattened(false);
    const gwtest::Pixels direct = frame();
    // Nearest sampling twice: edges may land a pixel off.
    EXPECT_LT(beyond(direct, pictured, 4), 0.02);
  }
}

// Children a picture would not keep are drawn directly every frame, the others kept around them.
TEST_F(FlattenedSubtreeTest, ChildrenThatCannotBeKeptAreDrawnDirectly) {
  struct Case {
    const char* name;
    gw::BlendFunc blend;
    bool canvas;  // a picture node with the blend instead of a sprite
  };
  const Case cases[] = {
      {"additive sprite", {gw::kOne, gw::kOne}, false},
      {"multiplying sprite", {gw::kDstColor, gw::kZero}, false},
      {"additive picture node", {gw::kSrcAlpha, gw::kOne}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(&c == cases);
    if (c.canvas) {
      gw::RenderTexture* canvas = gw::RenderTexture::create(30, 30);
      ASSERT_NE(canvas, nullptr);
      canvas->clear(0.9f, 0.2f, 0.1f, 0.5f);
      canvas->setPosition(60, 50);
      canvas->setBlendFunc(c.blend);
      layer_->addChild(canvas);
    } else {
      third_->setBlendFunc(c.blend);
    }
    layer_->setFlattened(true);
    gwtest::Pixels shot;
    for (int i = 0; i < 3; ++i) shot = frame();
    // The first two discs in one picture; the odd one drawn as it is.
    EXPECT_EQ(layer_->flattenedPicturesDrawn(), 1);
    layer_->setFlattened(false);
    EXPECT_EQ(beyond(frame(), shot, 1), 0);
    // Alone, it is never kept.
    first_->setBlendFunc(c.blend);
    second_->setBlendFunc(c.blend);
    layer_->setFlattened(true);
    for (int i = 0; i < 3; ++i) {
      frame();
      EXPECT_EQ(layer_->flattenedPicturesDrawn(), 0);
    }
  }
}

// A picture is kept only where it fills fewer pixels than its children; one cut at the view's margin only
// while the node stays where it was taken.
TEST_F(FlattenedSubtreeTest, PicturesAreKeptOnlyWhereTheyPay) {
  struct Case {
    const char* name;
    gw::Vec2 first, second, third;  // the discs' places
    gw::Vec2 then;                  // where the layer goes after the picture is taken
    int pictures, pictures_then;
  };
  const Case cases[] = {
      {"close together", {50, 50}, {64, 44}, {78, 56}, {0, 0}, 1, 1},
      {"close together, moved", {50, 50}, {64, 44}, {78, 56}, {2, 1}, 1, 1},
      // Three discs in the corners: their box is most of the view, far more than the discs.
      {"far apart", {20, 20}, {100, 80}, {20, 80}, {0, 0}, 0, 0},
      {"cut at the margin", {50, 90}, {50, 90}, {50, 175}, {0, 0}, 1, 1},
      // What was cut stays out of view while the layer moves less than the margin.
      {"cut at the margin, moved a little", {50, 90}, {50, 90}, {50, 175}, {0, -3}, 1, 1},
      {"cut at the margin, moved into view", {50, 90}, {50, 90}, {50, 175}, {0, -60}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh(&c == cases);
    first_->setPosition(c.first);
    second_->setPosition(c.second);
    third_->setPosition(c.third);
    layer_->setFlattened(true);
    frame();
    frame();
    EXPECT_EQ(layer_->flattenedPicturesDrawn(), c.pictures);
    layer_->setPosition(c.then);
    const gwtest::Pixels shot = frame();
    EXPECT_EQ(layer_->flattenedPicturesDrawn(), c.pictures_then);
    layer_->setFlattened(false);
    EXPECT_LT(beyond(frame(), shot, 4), 0.01);
  }
}

// A child that changes for a moment splits its run; when it is back as it was, the whole run's picture is
// drawn again without being taken anew (an eye that blinks).
TEST_F(FlattenedSubtreeTest, ARunsPictureOutlivesAMomentsChange) {
  layer_->setFlattened(true);
  frame();
  frame();
  double steady = 0;
  frame(&steady);
  second_->setVisible(false);
  frame();
  frame();
  second_->setVisible(true);
  for (int i = 0; i < gw::FlattenedSubtree::kStillFramesAfterChange; ++i) frame();  // it rests first
  double back = 0;
  frame(&back);
  EXPECT_GT(layer_->flattenedPicturesDrawn(), 0);
  EXPECT_DOUBLE_EQ(back, steady);  // a picture taken anew would add its children's area
}

// A child that changes every few frames splits its run until it rests: the pictures around it are taken
// once, not again at each change.
TEST_F(FlattenedSubtreeTest, AChildThatKeepsChangingSplitsItsRunInsteadOfRetakingIt) {
  for (int i = 0; i < 2; ++i) {
    Sprite* more = Sprite::create("disc.png");
    more->setPosition(40 + 10 * i, 60);
    layer_->addChild(more);
  }
  layer_->setFlattened(true);
  frame();
  frame();
  int frames_taking = 0;
  double split = 0;
  for (int i = 0; i < 60; ++i) {
    if (i % 5 == 0) second_->setPosition(64 + float(i / 5), 44);  // an animation: a new frame every 5
    double area = 0;
    frame(&area);
    if (i == 20) split = area;
    frames_taking += i > 0 && area > split && split > 0;
  }
  EXPECT_GT(split, 0);
  EXPECT_GT(layer_->flattenedPicturesDrawn(), 0);  // the children around it stay pictures
  EXPECT_EQ(frames_taking, 0);
}

// A picture is drawn only over the rows and columns its children reach: discs far apart on a diagonal fill
// much less than their box.
class FlattenedBandsTest : public FlattenedSubtreeTest {
 protected:
  FlattenedBandsTest() { pixels_per_unit_ = 4; }
};

TEST_F(FlattenedBandsTest, APictureIsDrawnOnlyWhereItsChildrenAre) {
  first_->setPosition(25, 25);
  second_->setPosition(25, 25);
  third_->setPosition(95, 75);
  for (int i = 0; i < 2; ++i) {
    Sprite* more = Sprite::create("disc.png");
    more->setPosition(25, 25);
    layer_->addChild(more);
  }
  frame();
  const gwtest::Pixels direct = frame();
  layer_->setFlattened(true);
  frame();
  frame();
  double area = 0;
  const gwtest::Pixels kept = frame(&area);
  ASSERT_GT(layer_->flattenedPicturesDrawn(), 0);
  // The box around the discs is 440 × 360 pixels; the bands keep to the discs' own rows and columns.
  EXPECT_LT(area - 480.0 * 400, 0.5 * 440 * 360);
  EXPECT_EQ(beyond(direct, kept, 1), 0);
}

// A picture keeps the opaque parts of its children: what was drawn before it under any of them is left out,
// as it would be under the children themselves.
TEST_F(FlattenedBandsTest, WhatLiesUnderAPicturesOpaquePartsIsLeftOut) {
  makeImage("tile.png", 40, 40, 200, 60, 40, 255);
  makeImage("glass.png", 40, 40, 200, 60, 40, 254);
  first_->setVisible(false);
  second_->setVisible(false);
  third_->setVisible(false);
  std::vector<Sprite*> tiles;
  for (gw::Vec2 at : {gw::Vec2{30, 30}, gw::Vec2{34, 36}, gw::Vec2{90, 70}, gw::Vec2{86, 66}}) {
    tiles.push_back(Sprite::create("tile.png"));
    tiles.back()->setPosition(at);
    layer_->addChild(tiles.back());
  }
  auto keptFrame = [&](const char* image, double* area) {
    for (Sprite* tile : tiles) tile->setTexture(gw::Director::get().textureCache().addImage(image));
    layer_->setFlattened(false);
    frame();
    const gwtest::Pixels direct = frame();
    layer_->setFlattened(true);
    frame();
    frame();
    const gwtest::Pixels kept = frame(area);
    EXPECT_GT(layer_->flattenedPicturesDrawn(), 0) << image;
    EXPECT_EQ(beyond(direct, kept, 1), 0) << image;
  };
  double opaque_area = 0, glass_area = 0;
  keptFrame("glass.png", &glass_area);
  keptFrame("tile.png", &opaque_area);
  // Under both pairs of opaque tiles (about 170 × 170 pixels each) the backdrop is left out.
  EXPECT_LT(opaque_area, glass_area - 2 * 150.0 * 150);
}

// Pictures taken in one frame stay within about half the view: a second large one waits a frame.
TEST_F(FlattenedSubtreeTest, PicturesTakenInOneFrameStayWithinABudget) {
  gw::Layer* other = gw::Layer::create();
  root_->addChild(other);
  for (gw::Vec2 at : {gw::Vec2{50, 50}, gw::Vec2{64, 44}, gw::Vec2{78, 56}}) {
    Sprite* disc = Sprite::create("disc.png");
    disc->setPosition(at);
    other->addChild(disc);
  }
  layer_->setFlattened(true);
  other->setFlattened(true);
  frame();
  const gwtest::Pixels second = frame();
  EXPECT_EQ(layer_->flattenedPicturesDrawn() + other->flattenedPicturesDrawn(), 1);
  const gwtest::Pixels third = frame();
  EXPECT_EQ(layer_->flattenedPicturesDrawn(), 1);
  EXPECT_EQ(other->flattenedPicturesDrawn(), 1);
  layer_->setFlattened(false);
  other->setFlattened(false);
  const gwtest::Pixels direct = frame();
  EXPECT_EQ(beyond(direct, second, 1), 0);
  EXPECT_EQ(beyond(direct, third, 1), 0);
}

// A picture is taken only while the node stands at its own size, unturned, so a scaled one never shows a
// picture resampled twice.
TEST_F(FlattenedSubtreeTest, PicturesAreTakenOnlyAtTheNodesOwnSize) {
  layer_->setFlattened(true);
  for (float scale : {1.007f, 0.99f}) {
    layer_->setScale(scale);
    frame();
    frame();
    EXPECT_EQ(layer_->flattenedPicturesDrawn(), 0) << scale;
  }
  layer_->setRotation(3);
  layer_->setScale(1);
  frame();
  EXPECT_EQ(layer_->flattenedPicturesDrawn(), 0);
  layer_->setRotation(0);
  frame();
  EXPECT_EQ(layer_->flattenedPicturesDrawn(), 1);
  // Taken, it follows the breath.
  layer_->setScale(1.007f);
  frame();
  EXPECT_EQ(layer_->flattenedPicturesDrawn(), 1);
}

// Into a render target (a saved picture of the room) the subtree draws as usual.
TEST_F(FlattenedSubtreeTest, DrawsDirectlyIntoRenderTargets) {
  layer_->setFlattened(true);
  frame();
  frame();
  ASSERT_TRUE((layer_->flattenedPicturesDrawn() > 0));
  gw::RenderTexture* picture = gw::RenderTexture::create(120, 100);
  ASSERT_NE(picture, nullptr);
  renderer_->beginFrame();
  picture->beginWithClear(0, 0, 0, 0);
  picture->drawNode(layer_);
  picture->end();
  EXPECT_FALSE((layer_->flattenedPicturesDrawn() > 0));
  renderer_->endFrame();
}

}  // namespace flattened_subtree_test
