// TextureCache: one texture per file name, shared by every sprite that shows
// it. The cache holds one reference per texture; removing textures only drops
// those references, so sprites keep what they show. Reachable as
// Director::get().textureCache(); textures are made on the Director's renderer.
// It also owns the picture writer, so a picture saved in the background is
// complete before anything loads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture2d.h"

namespace gw {

class TextureCache {
 public:
  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of an image file, loaded on first use (name resolved through FileUtils). Null + one error
  /// line when missing or unreadable; the cache owns the reference. With a device, a PNG that is whole (see
  /// isWholePng) comes back at once with its size while its pixels are decoded on a worker thread; they are
  /// uploaded on this thread before it is first drawn.
  Texture2D* addImage(const std::string& name);
  /// The texture decoded from image bytes in memory, cached under key (e.g. a particle file's embedded
  /// picture). Null + error line on failure.
  Texture2D* addImageData(const std::string& key, const uint8_t* data, size_t size);
  /// The cached texture of the name, or null.
  Texture2D* textureForKey(const std::string& name) const;

  /// Uploads the pictures decoded so far (returns at once); the Director calls it before each frame is drawn.
  void uploadFinishedLoads();
  /// Waits for the texture's pixels (if it is loading) and uploads them, with every other decoded picture.
  void finishLoading(Texture2D* texture);
  /// Waits for and uploads every picture being decoded.
  void finishAllLoading();
  /// Pictures still being decoded or waiting for their upload.
  size_t loadingCount() const { return pending_.size(); }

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

  /// Writes pictures off the frame thread; a file being written is waited for before it is loaded.
  PictureWriter& pictureWriter() { return writer_; }

 private:
  struct PendingLoad {
    RefPtr<Texture2D> texture;
    std::shared_ptr<PictureDecoder::Job> job;
  };
  Texture2D* startLoading(const std::string& name, const std::string& path);
  void finish(PendingLoad& load);

  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::vector<PendingLoad> pending_;
  PictureWriter writer_;
  PictureDecoder decoder_;  // last: its workers stop before the rest goes
};

}  // namespace gw
