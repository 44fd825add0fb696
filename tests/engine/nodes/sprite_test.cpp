/*
 * Checks how sprites take their size, texture region and name from images or cached frames, and
 * what they hand to the renderer. The vertex tests follow one order: beginFrame, visit, read the
 * pending vertices, then endFrame where the frame is closed. A quad has four vertices, with the
 * bottom-left corner at index 0, the bottom-right at 1 and the top-right at 3. No pixels are
 * compared here; positions, texture coordinates and colours are checked as numbers.
 */
#include "engine/nodes/sprite.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "support/render_fixture.h"

namespace {

using gw::Director;
using gw::Rect;
using gw::Sprite;
using gw::SpriteFrame;

class SpriteTest : public gwtest::NullRenderTest {};

TEST_F(SpriteTest, ShowsTheWholeImageCentredOnItsPosition) {
  makeImage("a.png", 40, 20);
  Sprite* s = Sprite::create("a.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->contentSize(), gw::Size(40, 20));
  EXPECT_EQ(s->anchorPoint(), gw::Vec2(0.5f, 0.5f));
  EXPECT_EQ(s->textureRect(), Rect(0, 0, 40, 20));
  s->setPosition(100, 100);
  // The centre anchor moves the box back by half the size: 100 − 20 = 80 and 100 − 10 = 90.
  EXPECT_EQ(s->boundingBox(), Rect(80, 90, 40, 20));
  EXPECT_EQ(s->imageName(), "a.png");
}

TEST_F(SpriteTest, MissingFileGivesNullAndAnErrorLine) {
  gw::LogCapture log;
  EXPECT_EQ(Sprite::create("nope.png"), nullptr);
  EXPECT_EQ(Sprite::create("nope.png", Rect(0, 0, 1, 1)), nullptr);
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("not-cached"), nullptr);
  // Only the two calls that name nope.png may log this line; the null arguments and the unknown
  // frame name do not add to it.
  EXPECT_EQ(log.count("ERROR: cannot load image nope.png"), 2);
}

TEST_F(SpriteTest, TextureChangeKeepsTheRectAndShowsTheNewFile) {
  makeImage("small.png", 10, 10);
  makeImage("big.png", 40, 30);
  Sprite* s = Sprite::create("small.png");
  ASSERT_NE(s, nullptr);
  s->setTexture(Director::get().textureCache().addImage("big.png"));
  EXPECT_EQ(s->textureRect(), Rect(0, 0, 10, 10));
  EXPECT_EQ(s->contentSize(), gw::Size(10, 10));
  EXPECT_EQ(s->imageName(), "big.png");
  nlohmann::json dump;
  s->dump(dump);
  EXPECT_EQ(dump["kind"], "Sprite");
  EXPECT_EQ(dump["image"], "big.png");
  EXPECT_EQ(dump["flipX"], false);
  EXPECT_EQ(dump["flipY"], false);
  // The quad keeps the old size: a quarter of the new texture's width.
  renderer_->beginFrame();
  s->visit(*renderer_, gw::AffineTransform::identity());
  const auto& v = renderer_->pendingVertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].tex_coord.x, 10.0f / 40);
  // Texture coordinates count down from the top row, so the bottom edge of the region is at 10/30
  // and not at 0.
  EXPECT_FLOAT_EQ(v[0].tex_coord.y, 10.0f / 30);
}

TEST_F(SpriteTest, FramesSetTextureAndRect) {
  makeImage("sheet.png", 64, 32);
  SpriteFrame* frame = SpriteFrame::create("sheet.png", Rect(32, 0, 32, 32));
  ASSERT_NE(frame, nullptr);
  // The name must be in the cache before a sprite can be created from it.
  Director::get().spriteFrameCache().addSpriteFrame(frame, "right");
  Sprite* s = Sprite::createWithSpriteFrameName("right");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->contentSize(), gw::Size(32, 32));
  EXPECT_TRUE(s->isFrameDisplayed(frame));
  // A sprite without an image is valid and has zero size until a frame gives it a texture and a
  // region.
  Sprite* other = Sprite::create();
  EXPECT_EQ(other->contentSize(), gw::Size(0, 0));
  other->setDisplayFrame(frame);
  EXPECT_EQ(other->texture(), frame->texture());
  EXPECT_EQ(other->textureRect(), Rect(32, 0, 32, 32));
}

struct VertexCase {
  const char* name;
  bool flip_x, flip_y;
  gw::Color3B color;
  uint8_t opacity;
  float u_bl, v_bl;  // texture coordinate of the bottom-left corner
  uint8_t r, a;      // expected premultiplied red and alpha
};

TEST_F(SpriteTest, FlipColourAndOpacityGoIntoTheVertices) {
  makeImage("sheet.png", 20, 10);
  // The region covers x from 10 to 20 of a 20-pixel-wide image, so u runs from 0.5 to 1 and v from
  // 0 to 1. Flipping swaps the ends of an axis. For half opacity, red is (200 × 128 + 127) / 255 =
  // 100 in whole numbers.
  const VertexCase cases[] = {
      {"plain", false, false, {255, 255, 255}, 255, 0.5f, 1, 255, 255},
      {"flip x", true, false, {255, 255, 255}, 255, 1, 1, 255, 255},
      {"flip y", false, true, {255, 255, 255}, 255, 0.5f, 0, 255, 255},
      {"both", true, true, {255, 255, 255}, 255, 1, 0, 255, 255},
      {"tint", false, false, {100, 0, 0}, 255, 0.5f, 1, 100, 255},
      {"half opacity", false, false, {200, 0, 0}, 128, 0.5f, 1, 100, 128},
  };
  for (const VertexCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* s = Sprite::create("sheet.png", Rect(10, 0, 10, 10));
    ASSERT_NE(s, nullptr);
    s->setFlipX(c.flip_x);
    s->setFlipY(c.flip_y);
    s->setColor(c.color);
    s->setOpacity(c.opacity);
    // Each round opens its own frame, so that the four pending vertices belong to this sprite
    // alone.
    renderer_->beginFrame();
    s->visit(*renderer_, gw::AffineTransform::identity());
    const auto& v = renderer_->pendingVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].tex_coord.x, c.u_bl);
    EXPECT_FLOAT_EQ(v[0].tex_coord.y, c.v_bl);
    // The top-right corner must hold the opposite end of the u range, which shows that the flip
    // swaps both sides.
    EXPECT_NEAR(v[3].tex_coord.x, c.flip_x ? 0.5f : 1.0f, 1e-6);
    EXPECT_EQ(v[0].color.r, c.r);
    // Adding 127 before the whole-number division rounds to nearest instead of down.
    EXPECT_EQ(v[0].color.g, (c.color.g * c.opacity + 127) / 255);
    EXPECT_EQ(v[0].color.a, c.a);
    renderer_->endFrame();
  }
}

TEST_F(SpriteTest, QuadFollowsTheNodeTransformIntoViewPixels) {
  // Design 768x1024 on a 384x512 view: half scale, y flipped.
  Director::get().setViewSize({384, 512});
  makeImage("a.png", 40, 20);
  Sprite* s = Sprite::create("a.png");
  s->setPosition(100, 200);
  // The turn is about the centre: local (0, 0) is offset by (−20, −10), which becomes (−10, 20)
  // and lands on (90, 220).
  s->setRotation(90);  // clockwise on screen
  renderer_->beginFrame();
  s->visit(*renderer_, gw::AffineTransform::identity());
  const auto& v = renderer_->pendingVertices();
  ASSERT_EQ(v.size(), 4u);
  // Bottom-left corner of the image: local (0,0) → world (90, 220) after a clockwise quarter turn.
  EXPECT_NEAR(v[0].position.x, 90 / 2.0f, 1e-3);
  // World y points up and view y points down: 1024 − 220 = 804, halved to 402.
  EXPECT_NEAR(v[0].position.y, (1024 - 220) / 2.0f, 1e-3);
  // Bottom-right (40,0) → world (90, 180).
  EXPECT_NEAR(v[1].position.x, 90 / 2.0f, 1e-3);
  EXPECT_NEAR(v[1].position.y, (1024 - 180) / 2.0f, 1e-3);
  renderer_->endFrame();
}

TEST_F(SpriteTest, InvisibleOrTexturelessSpritesQueueNothing) {
  makeImage("a.png", 4, 4);
  Sprite* hidden = Sprite::create("a.png");
  hidden->setVisible(false);
  renderer_->beginFrame();
  hidden->visit(*renderer_, gw::AffineTransform::identity());
  // This sprite is visible but has no texture, the other reason to queue nothing.
  Sprite::create()->visit(*renderer_, gw::AffineTransform::identity());
  EXPECT_TRUE(renderer_->pendingVertices().empty());
  renderer_->endFrame();
  // Counted after endFrame, so that a draw made while closing the frame would show up too.
  EXPECT_EQ(renderer_->drawCalls(), 0);
}

}  // namespace
