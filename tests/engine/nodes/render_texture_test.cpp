#include "engine/nodes/render_texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "support/render_fixture.h"

namespace {

using gw::RenderTexture;
using gw::Sprite;
using gwtest::Pixels;

class RenderTextureTest : public gwtest::GlRenderTest {
 protected:
  /// A 4×4 image: top two rows opaque red, bottom two rows blue at half alpha (straight).
  std::string makeTwoTone() {
    Pixels p = gwtest::solidPixels(4, 4, 255, 0, 0, 255);
    for (int y = 2; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        uint8_t* px = &p.rgba[size_t(y * 4 + x) * 4];
        px[0] = 0, px[1] = 0, px[2] = 255, px[3] = 128;
      }
    return makeImage("two_tone.png", p);
  }
  /// Saves the picture and reads it back with libpng.
  Pixels saved(RenderTexture* rt, const std::string& name = "out.png") {
    EXPECT_TRUE(rt->saveToFile(name));
    return gwtest::readTestPng(dir_.file(name));
  }
};

void expectPixel(const Pixels& p, int x, int y, int r, int g, int b, int a) {
  SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
  const uint8_t* px = p.at(x, y);
  EXPECT_NEAR(px[3], a, 1);
  if (a == 0) return;  // colour of a clear pixel means nothing
  EXPECT_NEAR(px[0], r, 3);
  EXPECT_NEAR(px[1], g, 3);
  EXPECT_NEAR(px[2], b, 3);
}

TEST_F(RenderTextureTest, DrawnNodesLandUprightAndSaveWithStraightAlpha) {
  makeTwoTone();
  RenderTexture* rt = RenderTexture::create(16, 8);
  ASSERT_NE(rt, nullptr);
  Sprite* s = Sprite::create("two_tone.png");
  s->setAnchorPoint({0, 0});
  s->setPosition(2, 1);  // covers x 2-5 and, counting rows from the top, 3-6
  // The parent's transform is not applied inside the picture.
  gw::Node* parent = gw::Node::create();
  parent->setPosition(100, 100);
  parent->setScale(3);
  parent->addChild(s);
  rt->begin();
  s->visit(*renderer_, gw::AffineTransform::identity());
  rt->end();
  Pixels p = saved(rt);
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 8);
  expectPixel(p, 2, 3, 255, 0, 0, 255);  // top row of the image: red
  expectPixel(p, 5, 4, 255, 0, 0, 255);
  expectPixel(p, 2, 5, 0, 0, 255, 128);  // bottom rows: blue, alpha un-premultiplied on saving
  expectPixel(p, 5, 6, 0, 0, 255, 128);
  expectPixel(p, 1, 3, 0, 0, 0, 0);  // around it: untouched
  expectPixel(p, 6, 3, 0, 0, 0, 0);
  expectPixel(p, 2, 2, 0, 0, 0, 0);
  expectPixel(p, 2, 7, 0, 0, 0, 0);
}

TEST_F(RenderTextureTest, ClearAndBlendFunctionsIncludingTheEraser) {
  makeImage("opaque.png", 4, 4, 0, 255, 0, 255);
  makeImage("half.png", 4, 4, 0, 0, 0, 128);
  struct Case {
    const char* name;
    float clear[4];
    const char* file;
    gw::BlendFunc blend;
    int r, g, b, a;  // saved pixel where the sprite drew
  };
  const Case cases[] = {
      {"normal over clear", {0, 0, 0, 0}, "opaque.png", gw::BlendFunc::premultiplied(), 0, 255, 0, 255},
      {"normal half over white",
       {1, 1, 1, 1},
       "half.png",
       gw::BlendFunc::premultiplied(),
       127,
       127,
       127,
       255},
      {"eraser opaque", {1, 1, 1, 1}, "opaque.png", gw::BlendFunc::eraser(), 0, 0, 0, 0},
      {"eraser half", {1, 0, 0, 1}, "half.png", gw::BlendFunc::eraser(), 255, 0, 0, 127},
      {"additive", {0.5f, 0, 0, 1}, "opaque.png", {gw::kSrcAlpha, gw::kOne}, 128, 255, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->clear(c.clear[0], c.clear[1], c.clear[2], c.clear[3]);
    Sprite* s = Sprite::create(c.file);
    s->setAnchorPoint({0, 0});
    s->setBlendFunc(c.blend);
    rt->drawNode(s);
    Pixels p = saved(rt);
    ASSERT_EQ(p.width, 8);
    expectPixel(p, 1, 6, c.r, c.g, c.b, c.a);  // inside the sprite (bottom-left 4×4)
    int ca = int(std::lround(c.clear[3] * 255));
    expectPixel(p, 6, 1, int(std::lround(c.clear[0] * 255)), int(std::lround(c.clear[1] * 255)),
                int(std::lround(c.clear[2] * 255)), ca);
  }
}

TEST_F(RenderTextureTest, DrawsItsPictureUprightAsANode) {
  makeTwoTone();
  RenderTexture* rt = RenderTexture::create(32, 32);
  Sprite* s = Sprite::create("two_tone.png");
  s->setAnchorPoint({0, 0});
  s->setScale(8);  // fills the picture: red top half, blue bottom half
  rt->drawNode(s);
  rt->setPosition(32, 32);  // centred in the 64×64 window
  renderer_->beginFrame();
  rt->visit(*renderer_, gw::AffineTransform::identity());
  Pixels shot = windowPixels();
  renderer_->endFrame();
  expectPixel(shot, 20, 20, 255, 0, 0, 255);
  expectPixel(shot, 20, 44, 0, 0, 128, 255);  // half-alpha blue over black
  expectPixel(shot, 10, 10, 0, 0, 0, 255);
}

TEST_F(RenderTextureTest, WindowGetsItsViewportBackAfterDrawingIntoAPictureMidFrame) {
  // 80x64 view showing 32x32 design units: scale 2, bars 8 px wide left and right.
  setView(80, 64, 32, 32);
  makeImage("white.png", 16, 16);
  RenderTexture* rt = RenderTexture::create(8, 8);
  Sprite* before = Sprite::create("white.png");
  before->setAnchorPoint({0, 0});
  before->setPosition(0, 16);  // top-left quarter
  Sprite* after = Sprite::create("white.png");
  after->setAnchorPoint({0, 0});
  after->setPosition(16, 0);  // bottom-right quarter
  renderer_->beginFrame();
  before->visit(*renderer_, gw::AffineTransform::identity());
  rt->drawNode(Sprite::create("white.png"));
  after->visit(*renderer_, gw::AffineTransform::identity());
  Pixels shot = windowPixels();
  renderer_->endFrame();
  expectPixel(shot, 8, 0, 255, 255, 255, 255);
  expectPixel(shot, 39, 31, 255, 255, 255, 255);
  expectPixel(shot, 40, 32, 255, 255, 255, 255);
  expectPixel(shot, 71, 63, 255, 255, 255, 255);
  expectPixel(shot, 72, 63, 0, 0, 0, 255);  // right bar stays black
  expectPixel(shot, 40, 31, 0, 0, 0, 255);
  expectPixel(shot, 39, 32, 0, 0, 0, 255);
  expectPixel(saved(rt), 4, 4, 255, 255, 255, 255);
}

TEST_F(RenderTextureTest, SavingWritesOnlyPlainNamesAndLeavesNoTemporaryFile) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  ASSERT_TRUE(rt->saveToFile("picture.png"));
  gw::LogCapture log;
  EXPECT_FALSE(rt->saveToFile("../escape.png"));
  EXPECT_FALSE(rt->saveToFile("sub/dir.png"));
  EXPECT_FALSE(rt->saveToFile(""));
  EXPECT_EQ(log.count("ERROR: cannot save picture"), 3);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"picture.png"});
  // Saving again replaces the picture in place.
  rt->clear(1, 1, 1, 1);
  ASSERT_TRUE(rt->saveToFile("picture.png"));
  expectPixel(gwtest::readTestPng(dir_.file("picture.png")), 0, 0, 255, 255, 255, 255);
}

/// An application with nothing to launch: its base hooks are what is tested.
class BareApp : public gw::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
};

TEST_F(RenderTextureTest, PaintedFramesReadNothingBackAndTheBackgroundKeepsTheCopy) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  for (float blue : {0.0f, 1.0f, 0.0f}) {
    renderer_->beginFrame();
    rt->clear(1, 0, blue, 1);
    renderer_->endFrame();
  }
  EXPECT_TRUE(rt->texture()->isCopyStale());
  EXPECT_TRUE(rt->texture()->copy().empty());  // no read-back while painting
  BareApp app;
  app.applicationDidEnterBackground();  // one copy for every change
  app.applicationWillEnterForeground();
  EXPECT_FALSE(rt->texture()->isCopyStale());
  ASSERT_EQ(rt->texture()->copy().size(), 4u * 4u * 4u);
  // Something else overwrites the device picture (as a lost target would be).
  {
    gw::Renderer::TargetScope into(*renderer_, {rt->texture()->sdl(), 4, 4});
    renderer_->clear({0, 1, 0, 1});
  }
  expectPixel(saved(rt), 0, 0, 0, 255, 0, 255);
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  gw::LogCapture log;
  EXPECT_TRUE(renderer_->handleEvent(reset));
  expectPixel(saved(rt), 0, 0, 255, 0, 0, 255);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(RenderTextureTest, ATargetLostAfterItsCopyGetsTheKeptPictureAndAnErrorLine) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  rt->clear(0, 0, 1, 1);
  renderer_->refreshTargetCopies();
  rt->clear(1, 1, 1, 1);  // drawn after the copy: this part is lost with the target
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  gw::LogCapture log;
  EXPECT_TRUE(renderer_->handleEvent(reset));
  expectPixel(saved(rt), 0, 0, 0, 0, 255, 255);
  EXPECT_EQ(log.count("ERROR: a 4x4 drawing lost what was drawn since"), 1);
}

TEST_F(RenderTextureTest, SavingInTheBackgroundIsWholeWhenTheCacheLoadsIt) {
  RenderTexture* rt = RenderTexture::create(300, 200);
  rt->clear(0, 1, 0, 1);
  ASSERT_TRUE(rt->saveToFileInBackground("later.png"));
  // Loading at once waits for the writer: the picture is there and complete.
  gw::Texture2D* texture = gw::Director::get().textureCache().addImage(dir_.file("later.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->contentSize(), gw::Size(300, 200));
  expectPixel(gwtest::readTestPng(dir_.file("later.png")), 299, 199, 0, 255, 0, 255);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("later.png.tmp")));
  gw::LogCapture log;
  EXPECT_FALSE(rt->saveToFileInBackground("../away.png"));
  EXPECT_EQ(log.count("ERROR: cannot save picture"), 1);
}

// Six translucent sprites over a 64×64 picture, each of its own picture (a geometry call each) and covering
// all of it: more than a frame's share each.
std::vector<gw::Node*> layeredSprites() {
  std::vector<gw::Node*> nodes;
  for (int i = 0; i < 6; ++i) {
    Sprite* s = Sprite::create("layer" + std::to_string(i) + ".png");
    s->setAnchorPoint({0, 0});
    s->setPosition(float(i), float(2 * i));
    s->setScale(8);
    s->setOpacity(uint8_t(60 + 30 * i));
    s->retain();  // they outlive the frames they are changed in
    nodes.push_back(s);
  }
  return nodes;
}

void releaseAll(const std::vector<gw::Node*>& nodes) {
  for (gw::Node* node : nodes) node->release();
}

// The nodes are recorded when asked: the picture is drawn over the next frames, a share each, read back in a
// frame of its own, and is the picture saving at once writes, whatever the nodes do meanwhile.
TEST_F(RenderTextureTest, SavingNodesLaterDrawsThemAsTheyWereOverTheNextFrames) {
  Pixels layer = gwtest::solidPixels(8, 8, 200, 40, 10, 255);
  for (int x = 0; x < 8; ++x) layer.rgba[size_t(x) * 4 + 3] = 0;  // a clear top row
  for (int i = 0; i < 6; ++i) makeImage("layer" + std::to_string(i) + ".png", layer);
  const std::vector<gw::Node*> nodes = layeredSprites();
  RenderTexture* at_once = RenderTexture::create(64, 64);
  RenderTexture* later = RenderTexture::create(64, 64);
  ASSERT_NE(at_once, nullptr);
  ASSERT_NE(later, nullptr);
  at_once->clear(0, 0.5f, 0, 1);
  later->clear(0, 0.5f, 0, 1);  // drawn over what the picture holds
  for (gw::Node* node : nodes) at_once->drawNode(node);
  const Pixels expected = saved(at_once, "at_once.png");

  ASSERT_TRUE(later->saveNodesInBackground("later.png", nodes));
  for (gw::Node* node : nodes) node->setPosition(30, 30), node->setOpacity(255);
  gw::Director::get().textureCache().removeAllTextures();
  gw::PictureWriter& writer = gw::Director::get().textureCache().pictureWriter();
  const std::string path = dir_.file("later.png");
  int frames = 0;
  while (gw::Director::get().textureCache().pictureBusy(path) && !writer.busyWith(path) && frames < 20) {
    gw::Director::get().step(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // six shares, then the read-back
  writer.wait(path);
  const Pixels back = gwtest::readTestPng(path);
  ASSERT_EQ(back.width, 64);
  EXPECT_EQ(back.rgba, expected.rgba);
  releaseAll(nodes);
}

// A picture still to be drawn is drawn and written at once when it is loaded, waited for, its renderer goes
// or the Director resets; a held room's first frames draw none of it.
TEST_F(RenderTextureTest, APictureStillToBeDrawnIsNeverLost) {
  for (int i = 0; i < 6; ++i)
    makeImage("layer" + std::to_string(i) + ".png", gwtest::solidPixels(8, 8, 10, 20, 250, 255));
  const std::vector<gw::Node*> nodes = layeredSprites();
  gw::TextureCache& cache = gw::Director::get().textureCache();
  auto ask = [&](const char* name) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    ASSERT_NE(rt, nullptr);
    ASSERT_TRUE(rt->saveNodesInBackground(name, nodes));
  };
  ask("loaded.png");
  gw::Texture2D* texture = cache.addImage(dir_.file("loaded.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 64);
  expectPixel(gwtest::readTestPng(dir_.file("loaded.png")), 40, 40, 10, 20, 250, 255);

  ask("waited.png");
  cache.waitForPicture(dir_.file("waited.png"));
  EXPECT_EQ(gwtest::readTestPng(dir_.file("waited.png")).width, 64);

  cache.holdBackgroundWork(3);
  ask("held.png");
  for (int i = 0; i < 2; ++i) gw::Director::get().step(1.0f / 60);
  cache.pictureWriter().wait();
  EXPECT_FALSE(std::filesystem::exists(dir_.file("held.png")));
  ask("renderer_went.png");
  setView(kView, kView, kView, kView);  // the renderer its textures are on goes
  EXPECT_EQ(gwtest::readTestPng(dir_.file("held.png")).width, 64);
  EXPECT_EQ(gwtest::readTestPng(dir_.file("renderer_went.png")).width, 64);

  for (int i = 0; i < 6; ++i)
    makeImage("layer" + std::to_string(i) + ".png", gwtest::solidPixels(8, 8, 10, 20, 250, 255));
  const std::vector<gw::Node*> again = layeredSprites();
  RenderTexture* rt = RenderTexture::create(64, 64);
  ASSERT_NE(rt, nullptr);
  ASSERT_TRUE(rt->saveNodesInBackground("reset.png", again));
  gw::Director::get().reset();
  EXPECT_EQ(gwtest::readTestPng(dir_.file("reset.png")).width, 64);
  releaseAll(nodes);
  releaseAll(again);
}

TEST_F(RenderTextureTest, EndingAfterItsRendererWentTouchesNoRenderer) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  ASSERT_NE(rt, nullptr);
  rt->begin();
  setView(kView, kView, kView, kView);  // the renderer drawn into goes; a new one comes
  rt->end();
  EXPECT_FALSE(rt->isDrawing());
  renderer_->beginFrame();
  EXPECT_TRUE(renderer_->drawsOnWindow());
  renderer_->endFrame();
}

TEST_F(RenderTextureTest, NullRendererKeepsTheSizeAndRefusesToSave) {
  gw::Renderer null(nullptr);
  gw::Director::get().setRenderer(&null);
  RenderTexture* rt = RenderTexture::create(10, 6);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->contentSize(), gw::Size(10, 6));
  rt->begin();
  rt->end();
  gw::LogCapture log;
  EXPECT_FALSE(rt->saveToFile("x.png"));
  EXPECT_TRUE(log.contains("ERROR: cannot save picture"));
  gw::Director::get().setRenderer(renderer_.get());
}

}  // namespace
