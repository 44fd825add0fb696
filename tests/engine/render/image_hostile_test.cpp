// Pictures from files nobody checked: only PNG content loads (a particle's
// embedded data may be TIFF), sizes are refused before any pixel is allocated,
// a texture the device cannot make gives null, and a save never leaves a
// broken picture nor removes what it did not write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "support/particle_files.h"
#include "support/render_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string hostileFile(const std::string& name) {
  const char* root = std::getenv("GRINWELL_TESTDATA");
  return std::string(root ? root : "tests/data") + "/hostile/" + name;
}

// Little-endian TIFF with the width and height entries given as (tag, type, count, value).
Bytes tiffWithEntries(const std::vector<std::array<uint32_t, 4>>& entries) {
  Bytes d = {'I', 'I', '*', 0, 8, 0, 0, 0, uint8_t(entries.size()), 0};
  for (const auto& [tag, type, count, value] : entries) {
    for (uint32_t v : {tag, type}) d.insert(d.end(), {uint8_t(v), uint8_t(v >> 8)});
    for (uint32_t v : {count, value})
      d.insert(d.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  }
  d.insert(d.end(), {0, 0, 0, 0});
  return d;
}

class HostileImageTest : public gwtest::NullRenderTest {
 protected:
  gw::TextureCache& cache() { return gw::Director::get().textureCache(); }
};

// Each file is named like the game's own pictures; the bytes decide. One error line names the file, no
// sprite comes out.
TEST_F(HostileImageTest, OnlyPngContentLoadsWhateverTheFileIsCalled) {
  gw::SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(surface);
  ASSERT_EQ(SDL_SaveBMP(surface.get(), dir_.file("bitmap.png").c_str()), 0);
  const std::string tiff = dir_.file("tiff.png");
  gwtest::writeFileBytes(tiff, tiffWithEntries({{256, 3, 1, 4}, {257, 3, 1, 4}}));
  struct Case {
    const char* what;
    std::string source;  // copied in as the asset
    const char* reason;
  };
  const Case cases[] = {
      {"a 16x16 GIF whose frame is 16640x15376", hostileFile("frame_bomb.gif"), "not a PNG picture"},
      {"a JPEG start hiding a 9000x100 SVG", hostileFile("svg_behind_jpeg.png"), "not a PNG picture"},
      {"a JPEG start hiding a 30000x30000 SVG", hostileFile("svg_behind_jpeg_huge.png"), "not a PNG picture"},
      {"a PNG header asking for 8192x8192", hostileFile("pixel_bomb.png"), "size 8192x8192 is out of range"},
      {"a 1x1 PNG with a chunk claiming 800 MB", hostileFile("chunk_length_bomb.png"),
       "a chunk runs past the end of the file"},
      {"a BMP", dir_.file("bitmap.png"), "not a PNG picture"},
      {"a TIFF file", tiff, "not a PNG picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::copy_file(c.source, dir_.file("Picture.png"), fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
    gw::LogCapture log;
    EXPECT_EQ(gw::Sprite::create("Picture.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("ERROR: cannot load image ", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Picture.png"), std::string::npos);
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
  }
  EXPECT_EQ(cache().textureCount(), 0u);
}

// Embedded particle data keeps TIFF; a TIFF whose size the decoder could read another way is refused.
TEST_F(HostileImageTest, EmbeddedTiffNeedsOnePlainWidthAndHeight) {
  std::string gif = gwtest::readWhole(hostileFile("frame_bomb.gif"));
  ASSERT_FALSE(gif.empty());
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"width twice", tiffWithEntries({{256, 3, 1, 4}, {257, 3, 1, 4}, {256, 4, 1, 60000}}),
       "one plain width"},
      {"width as a list", tiffWithEntries({{256, 3, 2, 4}, {257, 3, 1, 4}}), "one plain width"},
      {"width as a rational", tiffWithEntries({{256, 5, 1, 4}, {257, 3, 1, 4}}), "one plain width"},
      {"no height", tiffWithEntries({{256, 3, 1, 4}}), "one plain width"},
      {"too wide", tiffWithEntries({{256, 4, 1, 9000}, {257, 3, 1, 4}}), "size 9000x4 is out of range"},
      {"plain size, no pixels", tiffWithEntries({{256, 3, 1, 4}, {257, 3, 1, 4}}), "cannot load image"},
      {"a GIF", Bytes(gif.begin(), gif.end()), "not a PNG or TIFF picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gw::LogCapture log;
    gw::Image image =
        gw::decodeImage(c.bytes.data(), c.bytes.size(), "embedded", gw::ImageFormats::kPngOrTiff);
    EXPECT_TRUE(image.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
  }
}

// libtiff's own complaints used to go to stderr past the log: its warnings are log lines now, its error the
// reason of the picture's one error line.
TEST_F(HostileImageTest, LibtiffsMessagesGoToTheLogNotToStderr) {
  Bytes tiff =
      tiffWithEntries({{256, 3, 1, 4}, {257, 3, 1, 4}, {65000, 3, 1, 1}});  // an unknown tag, no pixels
  std::string captured = dir_.file("stderr.txt");
  std::fflush(stderr);
  int saved = ::dup(2);
  int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  ::close(file);
  gw::setLogQuiet(true);
  std::vector<std::string> lines;
  {
    gw::LogCapture log;
    EXPECT_TRUE(gw::decodeImage(tiff.data(), tiff.size(), "embedded", gw::ImageFormats::kPngOrTiff).empty());
    lines = log.lines();
  }
  gw::setLogQuiet(false);
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  EXPECT_EQ(gwtest::readWhole(captured), "");
  int errors = 0, warnings = 0;
  for (const std::string& line : lines) {
    errors += line.rfind("ERROR: cannot load image embedded: ", 0) == 0 && line.size() > 35;
    warnings += line.rfind("libtiff warning: ", 0) == 0;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_GE(warnings, 1);
  EXPECT_EQ(size_t(errors + warnings), lines.size());
}

// A picture within the file limits but over what the device can hold gives null, so a caller's
// fallback runs instead of showing a sprite with no picture.
class HostileTextureTest : public gwtest::GlRenderTest {};

TEST_F(HostileTextureTest, ATextureTheDeviceCannotMakeIsNull) {
  int most = 0;
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(sdl_.get(), &info), 0);
  most = std::max(info.max_texture_width, 1);
  gw::Image wide;
  wide.width = most + 1;
  wide.height = 1;
  wide.rgba.assign(size_t(wide.width) * 4, 255);
  gw::LogCapture log;
  EXPECT_EQ(gw::Texture2D::createWithImage(renderer_.get(), wide), nullptr);
  EXPECT_EQ(log.count("ERROR: cannot create a " + std::to_string(most + 1) + "x1 texture"), 1);
  gw::Image fits = wide;
  fits.width = most;
  fits.rgba.resize(size_t(most) * 4);
  EXPECT_NE(gw::Texture2D::createWithImage(renderer_.get(), fits), nullptr);
}

class PngSaveTest : public ::testing::Test {
 protected:
  gw::Image picture(uint8_t shade) {
    gw::Image image;
    image.width = image.height = 2;
    image.rgba.assign(16, shade);
    return image;
  }
  gwtest::PictureDir dir_;
};

// Every save writes a temporary of its own: one left by a killed run, or anything else with the old
// temporary name, stays as it was (the next start removes a stale one) and the picture is saved.
TEST_F(PngSaveTest, WhatLiesWhereAnOldTemporaryWentStaysAndThePictureIsSaved) {
  std::string path = dir_.file("Image_Save.png");
  ASSERT_TRUE(gw::writePng(path, picture(10)));
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"half a picture", [](const std::string& p) { std::ofstream(p) << "half a picture"; }},
      {"an empty folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a folder with a file",
       [](const std::string& p) { fs::create_directory(p), std::ofstream(p + "/keep"); }},
      {"a link to a file",
       [this](const std::string& p) {
         std::ofstream(dir_.file("target")) << "target";
         fs::create_symlink(dir_.file("target"), p);
       }},
      {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
  };
  uint8_t shade = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string temp = path + ".tmp";
    c.make(temp);
    fs::file_status before = fs::symlink_status(temp);
    gw::LogCapture log;
    EXPECT_TRUE(gw::writePng(path, picture(++shade)));
    EXPECT_EQ(log.count("ERROR: "), 0);
    EXPECT_EQ(fs::symlink_status(temp).type(), before.type());
    EXPECT_EQ(gwtest::readTestPng(path).rgba, picture(shade).rgba);
    fs::remove_all(temp);
  }
  EXPECT_EQ(gwtest::readWhole(dir_.file("target")), "target");  // nothing was written through the link
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_.path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Image_Save.png", "target"}));  // no temporary of a save is left
}

// Two games saving the same picture at the same moment (the fourth room's picture in a shared folder): each
// writes a whole file of its own, so the picture left is one of them, whole. Before, both wrote one
// temporary.
TEST_F(PngSaveTest, SavesOfOnePictureAtOnceLeaveOneWholePicture) {
  std::string path = dir_.file("Image_Save.png");
  gw::Image big;
  big.width = 256;
  big.height = 256;
  for (int round = 0; round < 5; ++round) {
    std::vector<std::thread> savers;
    for (int k = 0; k < 4; ++k) {
      savers.emplace_back([&, k] {
        gw::Image picture = big;
        picture.rgba.assign(size_t(256) * 256 * 4, uint8_t(40 * k + 10));
        EXPECT_TRUE(gw::writePng(path, picture));
      });
    }
    for (std::thread& t : savers) t.join();
    gwtest::Pixels saved = gwtest::readTestPng(path);
    ASSERT_EQ(saved.rgba.size(), size_t(256) * 256 * 4);
    uint8_t shade = saved.rgba[0];
    EXPECT_EQ(shade % 40, 10);
    EXPECT_TRUE(std::all_of(saved.rgba.begin(), saved.rgba.end(), [&](uint8_t v) { return v == shade; }));
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, (std::vector<std::string>{"Image_Save.png"}));
}

// A folder where the picture goes: the rename fails, the temporary goes, the folder stays.
TEST_F(PngSaveTest, AFolderInThePicturesPlaceStays) {
  std::string path = dir_.file("Image_Save.png");
  fs::create_directory(path);
  std::ofstream(path + "/inside") << "x";
  gw::LogCapture log;
  EXPECT_FALSE(gw::writePng(path, picture(1)));
  EXPECT_EQ(log.count("ERROR: cannot write " + path), 1);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(fs::exists(path + "/inside"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, (std::vector<std::string>{"Image_Save.png"}));  // the temporary went
}

}  // namespace
