// SpriteFrame: a texture and the rectangle of it a sprite shows; and the
// SpriteFrameCache that keeps frames by name (Director::get().spriteFrameCache()).
#pragma once

#include <map>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture2d.h"

namespace gw {

class SpriteFrame : public Ref {
 public:
  /// A frame showing rect (pixels, origin top-left, y down) of the texture. Autoreleased; null without a
  /// texture.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  /// A frame showing the whole image file, loaded through the texture cache. Null + error line when
  /// unreadable.
  static SpriteFrame* create(const std::string& file);
  /// A frame showing rect of the image file. Null + error line when unreadable.
  static SpriteFrame* create(const std::string& file, const Rect& rect);

  /// The frame's texture.
  Texture2D* texture() const { return texture_.get(); }
  /// The shown rectangle in texture pixels (y down).
  const Rect& rect() const { return rect_; }
  /// The file the frame's texture came from.
  const std::string& imageName() const;

 private:
  SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {}
  RefPtr<Texture2D> texture_;
  Rect rect_;
};

class SpriteFrameCache {
 public:
  SpriteFrameCache() = default;
  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

  /// Keeps the frame under the name (replacing an older one).
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  /// The frame of the name, or null.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  /// Drops the frame of the name.
  void removeSpriteFrameByName(const std::string& name);
  /// Drops frames nothing else holds.
  void removeUnusedSpriteFrames();
  /// Drops every frame.
  void removeAllSpriteFrames();
  /// Number of frames kept.
  size_t frameCount() const { return frames_.size(); }

 private:
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace gw
