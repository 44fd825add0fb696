#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"
#include "support/render_fixture.h"
#include "support/run_grinwell.h"

namespace {

using gw::BlendFunc;
using gw::Director;
using gw::Sprite;
using gw::Texture2D;

class RendererTest : public gwtest::GlRenderTest {
 protected:
  /// Draws the node tree as one frame's content (frame left open for reading).
  void drawTree(gw::Node* root) {
    // The caller must end the frame itself once it has read what it needs. The flush sends out
    // quads still being collected, which would otherwise be missing from the pixels.
    renderer_->beginFrame();
    root->visit(*renderer_, gw::AffineTransform::identity());
    renderer_->flush();
  }
};

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureAndBlendGoOutTogether) {
  makeImage("a.png", 4, 4, 255, 0, 0);
  makeImage("b.png", 4, 4, 0, 255, 0);
  struct Case {
    const char* name;
    int sprites;
    bool alternate_texture, alternate_blend;
    int calls;
  };
  // Quads join while texture and blend stay the same as for the quad before. With 50 sprites
  // taking turns between two textures no neighbours match, so each needs its own call, even though
  // there are just two textures.
  const Case cases[] = {
      {"one texture", 50, false, false, 1},
      {"alternating textures", 50, true, false, 50},
      {"alternating blend", 20, false, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Node* root = gw::Node::create();
    for (int i = 0; i < c.sprites; ++i) {
      Sprite* s = Sprite::create(c.alternate_texture && i % 2 ? "b.png" : "a.png");
      // Places the sprites in rows of eight; the integer division gives the row, so sprite 9 sits
      // at 8, 8.
      s->setPosition(float(i % 8) * 8, float(i / 8) * 8);
      if (c.alternate_blend && i % 2) s->setBlendFunc({gw::kSrcAlpha, gw::kOne});
      root->addChild(s);
    }
    drawTree(root);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->drawCalls(), c.calls);
  }
}

TEST_F(RendererTest, ShowAllLeavesBlackBarsAndScalesTheDesignArea) {
  // 80x64 view showing a 32x32 design area: scale 2, bars 8 px wide left and right.
  setView(80, 64, 32, 32);
  makeImage("white.png", 16, 16);
  Sprite* s = Sprite::create("white.png");
  s->setAnchorPoint({0, 0});
  // Design y runs upwards but pixel rows run downwards, so y from 16 to 32 is the top half. On
  // screen the sprite covers columns 8 to 39 and rows 0 to 31, and the checks below sit on both
  // sides of those borders.
  s->setPosition(0, 16);  // top-left quarter of the design area
  drawTree(s);
  gwtest::Pixels shot = windowPixels();
  renderer_->endFrame();
  ASSERT_EQ(shot.width, 80);
  ASSERT_EQ(shot.height, 64);
  auto white = [&](int x, int y) { return shot.at(x, y)[0] == 255 && shot.at(x, y)[3] == 255; };
  // Alpha is checked too: the bars and the empty area must be opaque black, not clear.
  auto black = [&](int x, int y) { return shot.at(x, y)[0] == 0 && shot.at(x, y)[3] == 255; };
  EXPECT_TRUE(black(7, 10));   // left bar
  EXPECT_TRUE(white(8, 0));    // top-left of the design area
  EXPECT_TRUE(white(39, 31));  // last pixel of the quarter
  EXPECT_TRUE(black(40, 31));  // right of it
  EXPECT_TRUE(black(8, 32));   // below it
  EXPECT_TRUE(black(72, 10));  // right bar
}

TEST_F(RendererTest, TintAndOpacityBlendPremultiplied) {
  makeImage("white.png", 64, 64);
  makeImage("half.png", 64, 64, 255, 0, 0, 128);  // straight red at half alpha
  struct Case {
    const char* name;
    const char* file;
    gw::Color3B color;
    uint8_t opacity;
    int r, g, b;  // on black
  };
  // On black the result is colour times image alpha times opacity. With both halves, red is 255 *
  // 128 / 255 = 128, then 128 * 128 / 255 = 64. Applying the image's alpha twice would give 64
  // already in the third case.
  const Case cases[] = {
      {"tinted", "white.png", {0, 255, 0}, 255, 0, 255, 0},
      {"half opacity", "white.png", {255, 255, 255}, 128, 128, 128, 128},
      {"half-alpha image", "half.png", {255, 255, 255}, 255, 128, 0, 0},
      {"both halves", "half.png", {255, 255, 255}, 128, 64, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* s = Sprite::create(c.file);
    s->setPosition(32, 32);
    s->setColor(c.color);
    s->setOpacity(c.opacity);
    drawTree(s);
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    // The 64x64 sprite is centred on 32, 32, so this point is well inside it and away from edge
    // effects.
    const uint8_t* p = shot.at(20, 20);
    EXPECT_NEAR(p[0], c.r, 2);
    EXPECT_NEAR(p[1], c.g, 2);
    EXPECT_NEAR(p[2], c.b, 2);
  }
}

TEST_F(RendererTest, RequestedScreenshotIsTakenBeforeTheFrameIsShown) {
  makeImage("white.png", 64, 64);
  Sprite* s = Sprite::create("white.png");
  s->setPosition(32, 32);
  s->setColor({255, 0, 0});
  // The request only notes the path. The picture is taken in endFrame, so it shows what is drawn
  // after this line.
  renderer_->requestScreenshot(dir_.file("shot.png"));
  drawTree(s);
  renderer_->endFrame();
  EXPECT_TRUE(renderer_->lastScreenshotOk());
  gwtest::Pixels shot = gwtest::readTestPng(dir_.file("shot.png"));
  ASSERT_EQ(shot.width, kView);
  const uint8_t* p = shot.at(10, 50);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 0, 0, 255}));
  // Only that frame: the next one writes nothing.
  std::filesystem::remove(dir_.file("shot.png"));
  drawTree(s);
  renderer_->endFrame();
  EXPECT_FALSE(std::filesystem::exists(dir_.file("shot.png")));
}

// A queued screenshot holds the frame it was asked in, byte for byte what saveScreenshot writes, even when
// the next frame is drawn before the writer gets to it; a load of the file waits for the write.
TEST_F(RendererTest, QueuedScreenshotIsTheFrameItWasAskedIn) {
  makeImage("white.png", 64, 64);
  Sprite* s = Sprite::create("white.png");
  s->setPosition(32, 32);
  s->setColor({0, 0, 255});
  drawTree(s);
  ASSERT_TRUE(renderer_->saveScreenshot(dir_.file("now.png")));
  ASSERT_TRUE(renderer_->queueScreenshot(dir_.file("queued.png")));
  renderer_->endFrame();
  s->setColor({255, 0, 0});
  drawTree(s);
  renderer_->endFrame();
  ASSERT_NE(Director::get().textureCache().addImage(dir_.file("queued.png")), nullptr);
  EXPECT_EQ(gwtest::readText(dir_.file("queued.png")), gwtest::readText(dir_.file("now.png")));
  gwtest::Pixels shot = gwtest::readTestPng(dir_.file("queued.png"));
  const uint8_t* p = shot.at(10, 50);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0, 0, 255, 255}));
}

// What can be told at once is told at once; the frame goes on either way.
TEST_F(RendererTest, QueuedScreenshotThatCannotBeWrittenSaysSoNow) {
  renderer_->beginFrame();
  gw::LogCapture log;
  EXPECT_FALSE(renderer_->queueScreenshot(dir_.file("missing/shot.png")));
  EXPECT_EQ(log.count("ERROR: cannot write " + dir_.file("missing/shot.png")), 1);
  renderer_->endFrame();
  Director::get().textureCache().pictureWriter().wait();
  EXPECT_FALSE(std::filesystem::exists(dir_.file("missing/shot.png")));
}

TEST_F(RendererTest, TexturesOutliveTheirRendererWithoutTheDeviceCopy) {
  makeImage("a.png", 4, 2);
  gw::RefPtr<Sprite> s = Sprite::create("a.png");
  ASSERT_NE(s->texture()->sdl(), nullptr);
  Director::get().setRenderer(nullptr);
  renderer_.reset();
  EXPECT_EQ(s->texture()->sdl(), nullptr);
  EXPECT_EQ(s->texture()->width(), 4);
  // A later renderer gets the picture loaded again onto it.
  renderer_ = std::make_unique<gw::Renderer>(sdl_.get());
  Director::get().setRenderer(renderer_.get());
  gw::Texture2D* again = Director::get().textureCache().addImage("a.png");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->sdl(), nullptr);
  EXPECT_EQ(Director::get().textureCache().addImage("a.png"), again);
}

TEST_F(RendererTest, TheWindowViewFollowsTheDirectorFromTheNextFrame) {
  // An 80x64 view showing 32x32: each policy's target size and where the design centre lands.
  struct Case {
    const char* name;
    gw::ResolutionPolicy policy;
    gw::Size target;
    gw::Vec2 centre;
  };
  const Case cases[] = {
      {"no border", gw::ResolutionPolicy::kNoBorder, {80, 80}, {40, 40}},
      {"exact fit", gw::ResolutionPolicy::kExactFit, {80, 64}, {40, 32}},
      {"show all", gw::ResolutionPolicy::kShowAll, {64, 64}, {32, 32}},
  };
  gw::Renderer null(nullptr);
  Director::get().setRenderer(&null);
  Director::get().setViewSize({80, 64});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    null.beginFrame();
    Director::get().setDesignResolutionSize(32, 32, c.policy);
    EXPECT_NE(null.targetSize(), c.target);  // the frame begun keeps its view
    null.endFrame();
    null.beginFrame();
    EXPECT_EQ(null.targetSize(), c.target);
    EXPECT_EQ(null.toTargetPixels({16, 16}), c.centre);
    null.endFrame();
  }
  // A renderer handed over later gets the view as it is then; one never handed over keeps the whole window.
  gw::Renderer later(nullptr), alone(nullptr);
  Director::get().setRenderer(&later);
  later.beginFrame();
  alone.beginFrame();
  EXPECT_EQ(later.targetSize(), gw::Size(64, 64));
  EXPECT_EQ(alone.targetSize(), gw::Size(768, 1024));
  Director::get().setRenderer(renderer_.get());
  Director::get().setViewSize({float(kView), float(kView)});
  Director::get().setDesignResolutionSize(float(kView), float(kView), gw::ResolutionPolicy::kShowAll);
}

TEST_F(RendererTest, TargetScopesNestAndGoBackToWhereTheyWere) {
  setView(80, 64, 32, 32);
  Texture2D* outer = Texture2D::createTarget(renderer_.get(), 10, 6);
  Texture2D* inner = Texture2D::createTarget(renderer_.get(), 4, 4);
  ASSERT_TRUE(outer && inner);
  renderer_->beginFrame();
  const gw::Vec2 p{3, 2};
  const gw::Vec2 on_window = renderer_->toTargetPixels(p);
  {
    gw::Renderer::TargetScope into_outer(*renderer_, {outer->sdl(), 10, 6});
    EXPECT_FALSE(renderer_->drawsOnWindow());
    EXPECT_EQ(renderer_->targetSize(), gw::Size(10, 6));
    EXPECT_EQ(renderer_->toTargetPixels(p), gw::Vec2(3, 4));  // 1 unit = 1 pixel from the bottom-left
    {
      const auto into_inner =
          gw::Renderer::TargetScope::keepingMapping(*renderer_, {inner->sdl(), 4, 4}, {1, 2});
      EXPECT_EQ(renderer_->targetSize(), gw::Size(4, 4));
      EXPECT_EQ(renderer_->toTargetPixels(p), gw::Vec2(2, 2));
    }
    EXPECT_EQ(renderer_->targetSize(), gw::Size(10, 6));
    EXPECT_EQ(renderer_->toTargetPixels(p), gw::Vec2(3, 4));
  }
  EXPECT_TRUE(renderer_->drawsOnWindow());
  EXPECT_EQ(renderer_->targetSize(), gw::Size(64, 64));
  EXPECT_EQ(renderer_->toTargetPixels(p), on_window);
  // A scope dismissed leaves the target where it is.
  {
    gw::Renderer::TargetScope into_outer(*renderer_, {outer->sdl(), 10, 6});
    {
      gw::Renderer::TargetScope into_inner(*renderer_, {inner->sdl(), 4, 4});
      into_inner.dismiss();
    }
    EXPECT_EQ(renderer_->targetSize(), gw::Size(4, 4));
  }
  EXPECT_EQ(renderer_->targetSize(), gw::Size(10, 6));
  renderer_->endFrame();
}

// A render target that goes in the middle of a frame (a kept picture dropped) leaves the drawing where it
// was: on the window in its viewport, or in the target drawn into.
TEST_F(RendererTest, ATargetGoingMidFrameLeavesTheDrawingWhereItWas) {
  setView(80, 64, 32, 32);
  const gw::Vec2 left[4] = {{2, 2}, {12, 2}, {2, 12}, {12, 12}};
  const gw::Vec2 right[4] = {{20, 20}, {30, 20}, {20, 30}, {30, 30}};
  const gw::Color4B white{255, 255, 255, 255};
  auto reference = [&] {
    renderer_->beginFrame();
    renderer_->drawQuad(nullptr, BlendFunc::premultiplied(), left, {0, 0, 1, 1}, white);
    renderer_->drawQuad(nullptr, BlendFunc::premultiplied(), right, {0, 0, 1, 1}, white);
    renderer_->flush();
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    return shot;
  };
  const gwtest::Pixels want = reference();
  gw::RefPtr<Texture2D> into, going;
  {
    gw::AutoreleasePool pool;
    into = Texture2D::createTarget(renderer_.get(), 32, 32);
    going = Texture2D::createTarget(renderer_.get(), 7, 5);
  }
  ASSERT_TRUE(into && going);
  renderer_->beginFrame();
  renderer_->drawQuad(nullptr, BlendFunc::premultiplied(), left, {0, 0, 1, 1}, white);
  {
    // Drawn into first, so a framebuffer holds it.
    gw::Renderer::TargetScope scope(*renderer_, {going->sdl(), 7, 5});
    renderer_->clear({1, 0, 0, 1});
  }
  going.reset();
  renderer_->drawQuad(nullptr, BlendFunc::premultiplied(), right, {0, 0, 1, 1}, white);
  renderer_->flush();
  EXPECT_EQ(windowPixels().rgba, want.rgba);
  // Inside another target.
  gw::RefPtr<Texture2D> second;
  {
    gw::AutoreleasePool pool;
    second = Texture2D::createTarget(renderer_.get(), 5, 7);
  }
  {
    gw::Renderer::TargetScope scope(*renderer_, {second->sdl(), 5, 7});
    renderer_->clear({0, 1, 0, 1});
  }
  gw::Image drawn;
  {
    gw::Renderer::TargetScope scope(*renderer_, {into->sdl(), 32, 32});
    renderer_->clear({0, 0, 0, 0});
    renderer_->drawQuad(nullptr, BlendFunc::premultiplied(), left, {0, 0, 1, 1}, white);
    second.reset();
    renderer_->drawQuad(nullptr, BlendFunc::premultiplied(), right, {0, 0, 1, 1}, white);
    renderer_->flush();
    ASSERT_TRUE(renderer_->readPixels(drawn));
  }
  renderer_->endFrame();
  ASSERT_EQ(drawn.width, 32);
  auto at = [&](int x, int y) { return drawn.rgba[(size_t(y) * 32 + size_t(x)) * 4]; };
  EXPECT_EQ(at(7, 32 - 7), 255);    // inside the left quad (rows top-down)
  EXPECT_EQ(at(25, 32 - 25), 255);  // inside the right one
  EXPECT_EQ(at(16, 16), 0);
}

TEST_F(RendererTest, EachKindOfDrawingFailureSaysSoOnce) {
  // SDL's software renderer takes no custom blend function; texture coordinates outside 0-1 make any
  // SDL_RenderGeometry fail.
  gw::SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(surface) << SDL_GetError();
  gw::SdlRendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(software) << SDL_GetError();
  gw::LogCapture log;
  {
    gw::Renderer renderer(software.get());
    const gw::Vec2 corners[4] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
    for (int frame = 0; frame < 2; ++frame) {
      renderer.beginFrame();
      for (float u1 : {1.0f, 1.5f, 1.5f}) {
        renderer.drawQuad(nullptr, BlendFunc::premultiplied(), corners, {0, 0, u1, 1}, {255, 255, 255, 255});
        renderer.flush();
      }
      renderer.endFrame();
    }
  }
  EXPECT_EQ(log.count("ERROR: the renderer refuses blend function"), 1);
  EXPECT_EQ(log.count("ERROR: SDL_RenderGeometry failed: Values of 'uv' out of bounds"), 1);
}

TEST_F(RendererTest, FailedViewportsAndClearsSaySoOnce) {
  // SDL refuses every call on a handle it did not make (its first field is not SDL's mark).
  alignas(std::max_align_t) unsigned char not_a_renderer[256] = {};
  gw::LogCapture log;
  {
    gw::Renderer renderer(reinterpret_cast<SDL_Renderer*>(not_a_renderer));
    for (int frame = 0; frame < 3; ++frame) {
      renderer.beginFrame();
      renderer.clear({0, 0, 0, 1});
      renderer.endFrame();
    }
  }
  EXPECT_EQ(log.count("ERROR: cannot set the viewport: Parameter 'renderer' is invalid"), 1);
  EXPECT_EQ(log.count("ERROR: cannot clear the target: Parameter 'renderer' is invalid"), 1);
}

TEST_F(RendererTest, NullRendererAcceptsEverything) {
  gw::Renderer null(nullptr);
  // From here on sprites load against a renderer without a device: the texture has its size but no
  // device copy.
  Director::get().setRenderer(&null);
  makeImage("a.png", 4, 4);
  Sprite* s = Sprite::create("a.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture()->sdl(), nullptr);
  EXPECT_EQ(s->texture()->width(), 4);
  null.beginFrame();
  s->visit(null, gw::AffineTransform::identity());
  gw::Vertex tri[3] = {};
  null.drawTriangles(nullptr, BlendFunc::premultiplied(), tri, 3, nullptr, 0);
  gw::LogCapture log;
  EXPECT_FALSE(null.saveScreenshot(dir_.file("x.png")));
  EXPECT_TRUE(log.contains("ERROR: cannot write screenshot"));
  null.endFrame();
  // The sprite's quad and the plain triangles differ in texture, so they count as two calls
  // although nothing reaches a screen.
  EXPECT_EQ(null.drawCalls(), 2);
}

}  // namespace
