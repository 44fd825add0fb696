// KelMemoryManagement: texture-cache housekeeping in one call each.
#pragma once

#include <string>

struct KelMemoryManagement {
  /// Drops every texture from the cache (sprites keep theirs).
  static void releaseAllImageCatch();
  /// Drops the textures no node uses.
  static void releaseUnusedImageCatch();
  /// Drops the texture of one file.
  static void releaseImageCatchForName(const std::string& name);
  /// Writes the cache's contents and memory use to the log.
  static void fetchImageCatchMemory();
};
