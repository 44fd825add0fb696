// Drawing tests: a headless GL window (SDL offscreen video + opengles2) with
// the engine renderer on it, a scratch asset/writable directory, and PNG
// helpers written straight on libpng so that checks do not go through the
// engine's own image code.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "support/engine_fixture.h"

namespace gwtest {

/// RGBA pixels, straight alpha, rows top-down.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

/// w×h pixels of one colour.
inline Pixels solidPixels(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Pixels p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
  return p;
}

/// Writes pixels as an RGBA PNG with libpng; false on failure.
inline bool writeTestPng(const std::string& path, const Pixels& p) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(p.width);
  image.height = png_uint_32(p.height);
  image.format = PNG_FORMAT_RGBA;
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

/// Reads a PNG as straight RGBA with libpng; empty pixels on failure.
inline Pixels readTestPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Pixels p;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGBA;
  p.width = int(image.width);
  p.height = int(image.height);
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) p = {};
  png_image_free(&image);
  return p;
}

/// Writes raw bytes to a file.
inline void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Reads a whole file.
inline std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A fresh directory under the temp dir, removed with the object.
class PictureDir {
 public:
  PictureDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "gw_render_XXXXXX").string();
    path_ = ::mkdtemp(templ.data()) ? templ : std::string();
  }
  ~PictureDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  PictureDir(const PictureDir&) = delete;
  PictureDir& operator=(const PictureDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// Engine test with a scratch asset + writable directory and a null renderer.
class NullRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    old_assets_ = gw::FileUtils::assetDirectory();
    gw::FileUtils::setAssetDirectory(dir_.path());
    gw::FileUtils::setWritablePath(dir_.path());
    renderer_ = std::make_unique<gw::Renderer>(nullptr);
    gw::Director::get().setRenderer(renderer_.get());
  }
  void TearDown() override {
    EngineTest::TearDown();
    gw::Director::get().setRenderer(nullptr);
    renderer_.reset();
    gw::FileUtils::setAssetDirectory(old_assets_);
  }
  /// Writes a w×h one-colour PNG asset and returns its name.
  std::string makeImage(const std::string& name, int w, int h, uint8_t r = 255, uint8_t g = 255,
                        uint8_t b = 255, uint8_t a = 255) {
    EXPECT_TRUE(writeTestPng(dir_.file(name), solidPixels(w, h, r, g, b, a)));
    return name;
  }
  /// Writes a PNG asset from pixels.
  std::string makeImage(const std::string& name, const Pixels& p) {
    EXPECT_TRUE(writeTestPng(dir_.file(name), p));
    return name;
  }

  PictureDir dir_;
  std::string old_assets_;
  std::unique_ptr<gw::Renderer> renderer_;
};

/// As NullRenderTest but drawing for real into a headless GL window of view
/// size w×h showing a design area of the same size (tests may change both).
class GlRenderTest : public NullRenderTest {
 protected:
  static constexpr int kView = 64;
  void SetUp() override {
    EngineTest::SetUp();
    old_assets_ = gw::FileUtils::assetDirectory();
    gw::FileUtils::setAssetDirectory(dir_.path());
    gw::FileUtils::setWritablePath(dir_.path());
    // Video stays up for the whole run: quitting it unloads the GL driver,
    // and the driver's own one-time allocations then show as unknown leaks.
    static const bool video_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    ASSERT_TRUE(video_ok) << SDL_GetError();
    setView(kView, kView, kView, kView);
  }
  void TearDown() override {
    gw::Director::get().reset();  // drops cached textures before their renderer
    gw::Director::get().setRenderer(nullptr);
    renderer_.reset();
    sdl_.reset();
    window_.reset();
    NullRenderTest::TearDown();
  }
  /// Opens a vw×vh window showing a dw×dh design area (show-all). The window is
  /// made anew: the offscreen driver does not resize its surface.
  void setView(int vw, int vh, int dw, int dh) {
    gw::Director::get().textureCache().removeAllTextures();
    gw::Director::get().setRenderer(nullptr);
    renderer_.reset();
    sdl_.reset();
    window_.reset(SDL_CreateWindow("test", 0, 0, vw, vh, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window_) << SDL_GetError();
    sdl_ = gw::Renderer::createSdlRenderer(window_.get());
    ASSERT_TRUE(sdl_) << SDL_GetError();
    renderer_ = std::make_unique<gw::Renderer>(sdl_.get());
    gw::Director::get().setRenderer(renderer_.get());
    gw::Director::get().setViewSize({float(vw), float(vh)});
    gw::Director::get().setDesignResolutionSize(float(dw), float(dh), gw::ResolutionPolicy::kShowAll);
  }
  /// Reads the window's pixels (call inside a frame, before endFrame).
  Pixels windowPixels() {
    std::string path = dir_.file("window_read.png");
    EXPECT_TRUE(renderer_->saveScreenshot(path));
    return readTestPng(path);
  }

  gw::SdlWindowPtr window_;
  gw::SdlRendererPtr sdl_;
};

}  // namespace gwtest
