// Shared helpers of the asset-pack tests: where the pack is, its manifest, and
// RAII handles for the decoders the tests use.
#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/pack_check.h"

namespace gwtest {

/// The generated pack (GRINWELL_ASSETS, set by the test environment).
inline std::string packDir() {
  const char* dir = std::getenv("GRINWELL_ASSETS");
  return dir ? dir : "";
}

/// The source tree (GRINWELL_SOURCE_DIR).
inline std::string sourceDir() {
  const char* dir = std::getenv("GRINWELL_SOURCE_DIR");
  return dir ? dir : "";
}

/// The whole file as bytes (empty if unreadable).
inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The pack's manifest entries.
inline nlohmann::json manifestEntries() {
  std::string text = readAll(packDir() + "/manifest.json");
  if (text.empty()) return nlohmann::json::array();
  return nlohmann::json::parse(text)["assets"];
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Decodes an image file, or null.
inline SurfacePtr loadImage(const std::string& path) {
  return SurfacePtr(IMG_Load(path.c_str()));
}

/// Decodes PNG bytes in memory, or null.
inline SurfacePtr loadImageBytes(const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return SurfacePtr(IMG_Load_RW(rw, 1));
}

/// Leaves the calling test when the pack has not been generated (a failure under CI).
#define GW_REQUIRE_PACK()                                                         \
  do {                                                                            \
    if (gwtest::packDir().empty()) GW_MISSING_PACK("GRINWELL_ASSETS is not set"); \
  } while (0)

}  // namespace gwtest
