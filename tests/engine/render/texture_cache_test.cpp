#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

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

TEST_F(TextureCacheTest, UnusedTexturesDroppedLaterGoAFewAFrameAndOneTakenAgainStays) {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) {
    names.push_back("p" + std::to_string(i) + ".png");
    makeImage(names.back(), 4, 4);
    ASSERT_NE(cache().addImage(names.back()), nullptr);
  }
  cache().removeUnusedLater(names);
  EXPECT_EQ(cache().textureCount(), 10u) << "nothing goes in the frame that asks";
  gw::RefPtr<Sprite> shown = Sprite::create("p9.png");  // the last named, taken again meanwhile
  cache().frameDrawn();
  EXPECT_EQ(cache().textureCount(), 10 - TextureCache::kReleasesPerFrame);
  EXPECT_EQ(cache().textureForKey("p0.png"), nullptr) << "the first named go first";
  cache().frameDrawn();
  cache().frameDrawn();
  EXPECT_EQ(cache().textureNames(), std::vector<std::string>{"p9.png"});
  // Dropping everything forgets what was to go: a picture loaded anew under that name stays.
  cache().removeUnusedLater({"p9.png"});
  cache().removeAllTextures();
  shown = nullptr;
  ASSERT_NE(cache().addImage("p9.png"), nullptr);
  cache().frameDrawn();
  EXPECT_EQ(cache().textureCount(), 1u);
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

// Prefetching: pictures decoded ahead on the workers, taken by the load that needs them.
class TexturePrefetchTest : public gwtest::GlRenderTest {
 protected:
  TextureCache& cache() { return Director::get().textureCache(); }
  /// Prefetches the names and waits until the workers are done with them.
  void prefetchNow(const std::vector<std::string>& names) {
    cache().prefetch(names);
    cache().waitForPrefetches();
  }
  /// Loads the picture to the end (pixels on the device) and says how many decodes that took.
  size_t decodesToLoad(const std::string& name, Texture2D** out = nullptr) {
    size_t before = cache().decodeCount();
    Texture2D* texture = cache().addImage(name);
    cache().finishLoading(texture);
    if (out) *out = texture;
    return cache().decodeCount() - before;
  }
  /// The colour the picture shows at its centre, drawn alone.
  std::array<uint8_t, 4> shownColour(Texture2D* texture) {
    gw::RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(kView / 2.0f, kView / 2.0f);
    renderer_->beginFrame();
    sprite->visit(*renderer_, gw::AffineTransform::identity());
    renderer_->flush();
    gwtest::Pixels shot = windowPixels();
    renderer_->endFrame();
    const uint8_t* px = shot.at(kView / 2, kView / 2);
    return {px[0], px[1], px[2], px[3]};
  }
  /// Replaces the file the way a save does: a new file renamed into place.
  void replaceImage(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    ASSERT_TRUE(gwtest::writeTestPng(dir_.file(name + ".new"), gwtest::solidPixels(w, h, r, g, b, 255)));
    std::filesystem::rename(dir_.file(name + ".new"), dir_.file(name));
  }
};

TEST_F(TexturePrefetchTest, APrefetchedPictureIsDecodedOnceAndShowsTheSame) {
  makeImage("a.png", 20, 10, 200, 40, 10);
  makeImage("b.png", 12, 12, 10, 200, 40);
  size_t before = cache().decodeCount();
  prefetchNow({"a.png", "b.png", "a.png"});
  EXPECT_EQ(cache().decodeCount() - before, 2u);
  EXPECT_EQ(cache().prefetchCount(), 2u);
  EXPECT_EQ(cache().textureCount(), 0u);  // pixels only: no texture until a load asks
  Texture2D* a = nullptr;
  EXPECT_EQ(decodesToLoad("a.png", &a), 0u);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 20);
  EXPECT_EQ(a->height(), 10);
  EXPECT_FALSE(a->isLoading());
  EXPECT_EQ(shownColour(a), (std::array<uint8_t, 4>{200, 40, 10, 255}));
  EXPECT_EQ(cache().prefetchCount(), 1u);  // taken: held once, by the texture
  EXPECT_EQ(decodesToLoad("a.png"), 0u);   // cached now
}

// A load that comes while the prefetch is still queued or running takes it too: never two decodes.
TEST_F(TexturePrefetchTest, ALoadRightAfterThePrefetchDecodesOnce) {
  for (int i = 0; i < 8; ++i) makeImage("p" + std::to_string(i) + ".png", 300, 300, 9, 9, uint8_t(i));
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) names.push_back("p" + std::to_string(i) + ".png");
  size_t before = cache().decodeCount();
  cache().prefetch(names);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Texture2D* texture = nullptr;
    decodesToLoad(name, &texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 300);
  }
  cache().waitForPrefetches();
  EXPECT_EQ(cache().decodeCount() - before, names.size());
  EXPECT_EQ(cache().prefetchCount(), 0u);
}

TEST_F(TexturePrefetchTest, ANewListDropsWhatTheOldOneHeldAndKeepsWhatBothName) {
  for (const char* name : {"a.png", "b.png", "c.png"}) makeImage(name, 8, 8);
  prefetchNow({"a.png", "b.png"});
  size_t before = cache().decodeCount();
  prefetchNow({"b.png", "c.png"});
  EXPECT_EQ(cache().decodeCount() - before, 1u);  // only c is new
  EXPECT_EQ(cache().prefetchCount(), 2u);
  EXPECT_EQ(decodesToLoad("b.png"), 0u);
  EXPECT_EQ(decodesToLoad("c.png"), 0u);
  EXPECT_EQ(decodesToLoad("a.png"), 1u);  // dropped with the old list
  prefetchNow({});
  EXPECT_EQ(cache().prefetchCount(), 0u);
}

// A room's first frames decode only its own pictures: what is asked ahead meanwhile waits for them to be
// drawn, and only the last list asked for goes on.
TEST_F(TexturePrefetchTest, HeldPrefetchesStartAfterTheHeldFrames) {
  for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) makeImage(name, 8, 8);
  size_t before = cache().decodeCount();
  cache().holdBackgroundWork(3);
  prefetchNow({"a.png"});
  Director::get().step(1.0f / 60);
  prefetchNow({"b.png", "c.png"});
  Director::get().step(1.0f / 60);
  EXPECT_EQ(cache().decodeCount() - before, 0u);
  EXPECT_EQ(cache().prefetchCount(), 0u);
  Director::get().step(1.0f / 60);
  cache().waitForPrefetches();
  EXPECT_EQ(cache().decodeCount() - before, 2u);
  EXPECT_EQ(decodesToLoad("b.png"), 0u);
  EXPECT_EQ(decodesToLoad("a.png"), 1u);   // replaced while held
  prefetchNow({"c.png", "a.png"});         // no longer held
  EXPECT_EQ(cache().prefetchCount(), 1u);  // c stays; a is cached now

  cache().holdBackgroundWork(1);
  prefetchNow({"d.png"});
  cache().cancelPrefetches();  // a held list is dropped with the rest
  before = cache().decodeCount();
  Director::get().step(1.0f / 60);
  cache().waitForPrefetches();
  EXPECT_EQ(cache().prefetchCount(), 0u);
  EXPECT_EQ(cache().decodeCount() - before, 0u);
}

TEST_F(TexturePrefetchTest, RemovingAllTexturesKeepsPrefetchedPictures) {
  makeImage("shown.png", 8, 8);
  makeImage("next.png", 8, 8);
  ASSERT_EQ(decodesToLoad("shown.png"), 1u);
  prefetchNow({"next.png"});
  cache().removeAllTextures();
  EXPECT_EQ(cache().prefetchCount(), 1u);
  EXPECT_EQ(decodesToLoad("next.png"), 0u);
  EXPECT_EQ(decodesToLoad("shown.png"), 1u);  // the cache's own textures did go
}

TEST_F(TexturePrefetchTest, PicturesAlreadyCachedAreNotDecodedAgain) {
  makeImage("a.png", 8, 8);
  ASSERT_EQ(decodesToLoad("a.png"), 1u);
  size_t before = cache().decodeCount();
  prefetchNow({"a.png", dir_.file("a.png")});  // by name or by its full path
  EXPECT_EQ(cache().decodeCount(), before);
  EXPECT_EQ(cache().prefetchCount(), 0u);
}

// A file replaced after it was read (the brushing room's picture, saved anew) shows as it is now.
TEST_F(TexturePrefetchTest, AFileReplacedSinceItsPrefetchLoadsAsItIsNow) {
  makeImage("saved.png", 8, 8, 255, 0, 0);
  prefetchNow({"saved.png"});
  replaceImage("saved.png", 16, 4, 0, 0, 255);
  Texture2D* texture = nullptr;
  EXPECT_EQ(decodesToLoad("saved.png", &texture), 1u);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(shownColour(texture), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

// Decoded prefetches become textures a few a frame, before any load asks: the load then takes the texture as
// it is, and a list that no longer names one, or a file replaced since, lets it go.
TEST_F(TexturePrefetchTest, PrefetchesMadeIntoTexturesAheadAreTakenAsTheyAre) {
  const int many = TextureCache::kAheadPerFrame + 2;
  std::vector<std::string> names;
  for (int i = 0; i < many; ++i) {
    names.push_back("p" + std::to_string(i) + ".png");
    makeImage(names.back(), 10 + i, 6, 30, 60, uint8_t(10 * i));
  }
  prefetchNow(names);
  cache().uploadPrefetchedAhead();
  EXPECT_EQ(cache().aheadCount(), size_t(TextureCache::kAheadPerFrame));  // a frame's share
  cache().uploadPrefetchedAhead();
  EXPECT_EQ(cache().aheadCount(), size_t(many));
  EXPECT_EQ(cache().prefetchCount(), size_t(many));
  EXPECT_EQ(cache().textureCount(), 0u);

  Texture2D* p1 = nullptr;
  EXPECT_EQ(decodesToLoad("p1.png", &p1), 0u);
  ASSERT_NE(p1, nullptr);
  EXPECT_FALSE(p1->isLoading());
  EXPECT_EQ(p1->width(), 11);
  EXPECT_EQ(p1->name(), "p1.png");
  EXPECT_EQ(shownColour(p1), (std::array<uint8_t, 4>{30, 60, 10, 255}));
  EXPECT_EQ(cache().aheadCount(), size_t(many - 1));

  replaceImage("p2.png", 4, 4, 0, 0, 255);
  Texture2D* p2 = nullptr;
  EXPECT_EQ(decodesToLoad("p2.png", &p2), 1u);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(shownColour(p2), (std::array<uint8_t, 4>{0, 0, 255, 255}));

  prefetchNow({"p3.png"});
  EXPECT_EQ(cache().aheadCount(), 1u);
  EXPECT_EQ(decodesToLoad("p0.png"), 1u);  // dropped with the old list
  EXPECT_EQ(decodesToLoad("p3.png"), 0u);
  EXPECT_EQ(cache().prefetchCount(), 0u);
}

// A picture larger than a frame's share is uploaded in rows over several frames, before anything else; a
// load taking it meanwhile uploads the rest and shows it whole.
TEST_F(TexturePrefetchTest, ALargePictureIsMadeAheadInRowsAndWholeWhenTakenEarly) {
  // 8.4 MB: a frame's rows end above its middle row.
  const int wide = 2100, high = 1000;
  static_assert(size_t(2100) * 4 * 500 > TextureCache::kAheadBytesPerFrame);
  for (bool taken_early : {true, false}) {
    SCOPED_TRACE(taken_early ? "taken after one frame" : "taken once made");
    cache().cancelPrefetches();
    cache().removeAllTextures();
    makeImage("large.png", wide, high, 20, 120, 220);
    makeImage("small.png", 8, 8, 200, 20, 20);
    prefetchNow({"large.png", "small.png"});
    cache().uploadPrefetchedAhead();
    EXPECT_EQ(cache().aheadCount(), 1u) << "the large one alone in its frame";
    if (!taken_early) {
      cache().uploadPrefetchedAhead();
      cache().uploadPrefetchedAhead();
      EXPECT_EQ(cache().aheadCount(), 1u) << "nothing beside it until it is whole";
      cache().uploadPrefetchedAhead();
      EXPECT_EQ(cache().aheadCount(), 2u);
    }
    Texture2D* large = nullptr;
    EXPECT_EQ(decodesToLoad("large.png", &large), 0u);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(large->isLoading());
    EXPECT_EQ(shownColour(large), (std::array<uint8_t, 4>{20, 120, 220, 255}));
    Texture2D* small = nullptr;
    EXPECT_EQ(decodesToLoad("small.png", &small), 0u);
    EXPECT_EQ(shownColour(small), (std::array<uint8_t, 4>{200, 20, 20, 255}));
  }
}

// A picture still being written is read once it is whole, never half or old.
TEST_F(TexturePrefetchTest, APictureBeingWrittenIsPrefetchedOnceWritten) {
  makeImage("saved.png", 8, 8, 255, 0, 0);
  gw::Image fresh;
  fresh.width = 24;
  fresh.height = 6;
  for (int i = 0; i < 24 * 6; ++i) fresh.rgba.insert(fresh.rgba.end(), {0, 255, 0, 255});
  ASSERT_TRUE(cache().pictureWriter().write(dir_.file("saved.png"), fresh));
  cache().prefetch({"saved.png"});
  cache().pictureWriter().wait();
  cache().uploadFinishedLoads();  // the frame's turn: what waited for the writer starts
  cache().waitForPrefetches();
  Texture2D* texture = nullptr;
  EXPECT_EQ(decodesToLoad("saved.png", &texture), 0u);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 24);
  EXPECT_EQ(shownColour(texture), (std::array<uint8_t, 4>{0, 255, 0, 255}));
}

// PNG bytes whose first image data byte is changed and every checksum made to match again: the file
// looks whole and fails only when it is inflated.
std::vector<uint8_t> damagedStream(std::vector<uint8_t> png) {
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
                      (uint32_t(png[at + 2]) << 8) | png[at + 3];
    if (std::memcmp(&png[at + 4], "IDAT", 4) == 0 && length > 2) {
      png[at + 8] ^= 0x40;  // the zlib header: the stream no longer opens
      uLong crc = crc32(0, &png[at + 4], uInt(length + 4));
      for (int k = 0; k < 4; ++k) png[at + 8 + length + size_t(k)] = uint8_t(crc >> (24 - 8 * k));
      break;
    }
    at += 12 + length;
  }
  return png;
}

// Broken files in a list say nothing while prefetched; the load that needs them logs what it always logs.
TEST_F(TexturePrefetchTest, BrokenFilesInTheListSayNothingUntilLoaded) {
  makeImage("good.png", 16, 16, 10, 20, 30, 255);
  std::vector<uint8_t> good = gwtest::readFileBytes(dir_.file("good.png"));
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    bool create;  // false: there is no such file
  };
  const Case cases[] = {
      {"missing.png", {}, false},
      {"truncated.png", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)), true},
      {"text.png", {'h', 'e', 'l', 'l', 'o'}, true},
      {"damaged.png", damagedStream(good), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.create) gwtest::writeFileBytes(dir_.file(c.file), c.bytes);
    std::vector<std::string> usual;
    {
      gw::LogCapture log;
      cache().finishLoading(cache().addImage(c.file));
      cache().finishAllLoading();
      usual = log.lines();
    }
    ASSERT_EQ(usual.size(), 1u);
    EXPECT_NE(usual[0].find(c.file), std::string::npos) << usual[0];
    gw::LogCapture log;
    prefetchNow({c.file, "good.png"});
    EXPECT_TRUE(log.lines().empty());
    cache().finishLoading(cache().addImage(c.file));
    cache().finishAllLoading();
    EXPECT_EQ(log.lines(), usual);
    EXPECT_EQ(cache().textureForKey(c.file), nullptr);
  }
}

// A picture of 100 GB that takes no room (before: the read aborted the game on its buffer), a pipe (before:
// the worker's open waited for a writer for ever) or a device is neither read whole nor waited on: the
// prefetch skips it and the load gives null with the reason.
TEST_F(TexturePrefetchTest, FilesThatAreNoPictureFileAreRefusedUnreadAndNeverWaitedOn) {
  makeImage("good.png", 16, 16, 10, 20, 30, 255);
  std::ofstream(dir_.file("sparse.png")) << "";
  std::filesystem::resize_file(dir_.file("sparse.png"), uintmax_t(100) << 30);
  ASSERT_EQ(::mkfifo(dir_.file("pipe.png").c_str(), 0644), 0);
  const std::pair<std::string, const char*> cases[] = {
      {"sparse.png", "larger than 65.5 MiB"},
      {"pipe.png", "a pipe, not a file"},
      {"/dev/zero", "a device, not a file"},
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(file);
    gw::LogCapture log;
    prefetchNow({file, "good.png"});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(cache().addImage(file), nullptr);
    cache().finishAllLoading();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ERROR: cannot load image " + file + ": " + reason), std::string::npos)
        << log.lines()[0];
  }
}

TEST_F(TexturePrefetchTest, NothingIsPrefetchedWithoutADevice) {
  makeImage("a.png", 8, 8);
  gw::Renderer headless(nullptr);
  Director::get().setRenderer(&headless);
  prefetchNow({"a.png"});
  EXPECT_EQ(cache().prefetchCount(), 0u);
  Director::get().setRenderer(renderer_.get());
}
