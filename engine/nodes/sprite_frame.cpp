/*
 * Builds frames that pair a texture with a rectangle of it, and keeps them by name in a map whose
 * references hold them alive. Both file variants fetch the texture from the director's texture
 * cache and end in the texture overload, which constructs and autoreleases the frame.
 */
#include "engine/nodes/sprite_frame.h"

#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"

namespace gw {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame(texture, rect);
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& file) {
  Texture2D* texture = Director::get().textureCache().addImage(file);
  if (!texture) return nullptr;
  return create(texture, {0, 0, float(texture->width()), float(texture->height())});
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
  Texture2D* texture = Director::get().textureCache().addImage(file);
  return texture ? create(texture, rect) : nullptr;
}

const std::string& SpriteFrame::imageName() const {
  return texture_->name();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 is the map's own reference. Sprites store the texture and rectangle, not the
  // frame, so showing a frame does not keep it here.
  std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void SpriteFrameCache::removeAllSpriteFrames() {
  // Swapping first means destructors run against an already empty cache.
  std::map<std::string, RefPtr<SpriteFrame>> old;
  old.swap(frames_);
}

}  // namespace gw
