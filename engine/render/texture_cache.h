// TextureCache: one texture per file name, shared by every sprite that shows
// it. The cache holds one reference per texture; removing textures only drops
// those references, so sprites keep what they show. Reachable as
// Director::get().textureCache(); textures are made on the Director's renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture2d.h"

namespace gw {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of an image file, loaded on first use (name resolved through FileUtils). Null + one error
  /// line when missing or unreadable; the cache owns the reference.
  Texture2D* addImage(const std::string& name);
  /// The texture decoded from image bytes in memory, cached under key (e.g. a particle file's embedded
  /// picture). Null + error line on failure.
  Texture2D* addImageData(const std::string& key, const uint8_t* data, size_t size);
  /// The cached texture of the name, or null.
  Texture2D* textureForKey(const std::string& name) const;

  /// Drops every cached reference (textures still shown stay alive with their users).
  void removeAllTextures();
  /// Drops the textures that nothing but the cache holds.
  void removeUnusedTextures();
  /// Drops the cache's reference to the texture.
  void removeTexture(Texture2D* texture);
  /// Drops the cache's reference to the texture of the name.
  void removeTextureForKey(const std::string& name);

  /// Number of cached textures.
  size_t textureCount() const { return textures_.size(); }
  /// Device bytes of the cached textures.
  size_t byteSize() const;
  /// Writes one log line per cached texture (name, references, size, memory) and a total line.
  void dumpCachedTextureInfo() const;

 private:
  std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace gw
