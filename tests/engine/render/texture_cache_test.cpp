#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "support/render_fixture.h"

namespace {

using gw::Director;
using gw::Sprite;
using gw::Texture2D;
using gw::TextureCache;

class TextureCacheTest : public gwtest::NullRenderTest {
 protected:
  TextureCache& cache() { return Director::get().textureCache(); }
};

TEST_F(TextureCacheTest, OneTexturePerFileNameSharedBySprites) {
  makeImage("a.png", 30, 20);
  Texture2D* first = cache().addImage("a.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 30);
  EXPECT_EQ(first->height(), 20);
  EXPECT_EQ(first->name(), "a.png");
  EXPECT_EQ(cache().addImage("a.png"), first);
  Sprite* s1 = Sprite::create("a.png");
  Sprite* s2 = Sprite::create("a.png");
  ASSERT_TRUE(s1 && s2);
  EXPECT_EQ(s1->texture(), first);
  EXPECT_EQ(s2->texture(), first);
  EXPECT_EQ(cache().textureCount(), 1u);
  EXPECT_EQ(cache().byteSize(), 30u * 20u * 4u);
}

TEST_F(TextureCacheTest, RemovingAllKeepsTexturesSpritesStillShow) {
  makeImage("a.png", 4, 4);
  makeImage("b.png", 8, 8);
  gw::RefPtr<Sprite> shown = Sprite::create("a.png");
  Texture2D* old = shown->texture();
  ASSERT_NE(cache().addImage("b.png"), nullptr);
  cache().removeAllTextures();
  EXPECT_EQ(cache().textureCount(), 0u);
  EXPECT_EQ(cache().textureForKey("a.png"), nullptr);
  // The sprite's reference keeps its picture alive; the cache loads a new one on demand.
  EXPECT_EQ(shown->texture(), old);
  EXPECT_EQ(shown->texture()->referenceCount(), 1u);
  Texture2D* reloaded = cache().addImage("a.png");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_NE(reloaded, old);
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyTexturesNothingShows) {
  makeImage("used.png", 2, 2);
  makeImage("free.png", 2, 2);
  gw::RefPtr<Sprite> shown = Sprite::create("used.png");
  ASSERT_NE(cache().addImage("free.png"), nullptr);
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().textureCount(), 1u);
  EXPECT_EQ(cache().textureForKey("used.png"), shown->texture());
  EXPECT_EQ(cache().textureForKey("free.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveOneByKeyOrPointer) {
  makeImage("a.png", 2, 2);
  makeImage("b.png", 2, 2);
  makeImage("c.png", 2, 2);
  Texture2D* b = cache().addImage("b.png");
  ASSERT_NE(cache().addImage("a.png"), nullptr);
  ASSERT_NE(cache().addImage("c.png"), nullptr);
  cache().removeTextureForKey("a.png");
  cache().removeTexture(b);
  cache().removeTextureForKey("never-loaded.png");
  EXPECT_EQ(cache().textureCount(), 1u);
  EXPECT_NE(cache().textureForKey("c.png"), nullptr);
}

TEST_F(TextureCacheTest, MemoryReportNamesEveryTextureAndTheTotal) {
  makeImage("a.png", 32, 32);
  makeImage("b.png", 16, 8);
  cache().addImage("a.png");
  cache().addImage("b.png");
  gw::LogCapture log;
  cache().dumpCachedTextureInfo();
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("\"a.png\" rc=1 size=32x32 mem=4 KB"));
  EXPECT_TRUE(log.contains("\"b.png\""));
  EXPECT_TRUE(log.contains("2 textures"));
}

// A PNG that claims its size in the header and carries nothing else after it.
std::vector<uint8_t> pngHeaderOnly(uint32_t w, uint32_t h) {
  std::vector<uint8_t> d = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) d.push_back(uint8_t(v >> shift));
  d.insert(d.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return d;
}

TEST_F(TextureCacheTest, BrokenImagesGiveNullAndOneErrorLineNamingTheFile) {
  makeImage("good.png", 16, 16, 10, 20, 30, 255);
  std::vector<uint8_t> good = gwtest::readFileBytes(dir_.file("good.png"));
  ASSERT_GT(good.size(), 40u);
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    bool create;  // false: the file is not written at all
  };
  std::vector<uint8_t> wrong_magic = good;
  wrong_magic[1] = 'X';
  const Case cases[] = {
      {"missing.png", {}, false},
      {"empty.png", {}, true},
      {"truncated.png", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)), true},
      {"magic.png", wrong_magic, true},
      {"text.png", {'h', 'e', 'l', 'l', 'o'}, true},
      {"huge.png", pngHeaderOnly(40000, 40000), true},
      {"zero.png", pngHeaderOnly(0, 16), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.create) gwtest::writeFileBytes(dir_.file(c.file), c.bytes);
    gw::LogCapture log;
    EXPECT_EQ(cache().addImage(c.file), nullptr);
    EXPECT_EQ(Sprite::create(c.file), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);  // one per attempt: failures are not cached
    for (const std::string& line : log.lines()) {
      EXPECT_EQ(line.rfind("ERROR: ", 0), 0u) << line;
      EXPECT_NE(line.find(c.file), std::string::npos) << line;
    }
  }
  EXPECT_EQ(cache().textureCount(), 0u);
}

// The game's pictures are PNG: another format is refused by its bytes, whatever the name says.
TEST_F(TextureCacheTest, OtherFormatsAreRefusedByTheirSignature) {
  gw::SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(surface);
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
  ASSERT_EQ(SDL_SaveBMP(surface.get(), dir_.file("pic.bmp").c_str()), 0);
  gw::LogCapture log;
  EXPECT_EQ(cache().addImage("pic.bmp"), nullptr);
  EXPECT_TRUE(gw::loadImageFile(dir_.file("pic.bmp")).empty());
  EXPECT_EQ(log.count("ERROR: cannot load image " + dir_.file("pic.bmp") + ": not a PNG picture"), 2);
}

TEST_F(TextureCacheTest, ImageBytesInMemoryAreCachedUnderTheirKey) {
  makeImage("src.png", 5, 3);
  std::vector<uint8_t> bytes = gwtest::readFileBytes(dir_.file("src.png"));
  Texture2D* t = cache().addImageData("embedded-key", bytes.data(), bytes.size());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 5);
  EXPECT_EQ(cache().addImageData("embedded-key", nullptr, 0), t);
  gw::LogCapture log;
  EXPECT_EQ(cache().addImageData("bad-key", bytes.data(), 10), nullptr);
  EXPECT_TRUE(log.contains("ERROR: cannot load image bad-key"));
}

}  // namespace
