/*
 * Creates sprites from files or cached frames, and changes the texture or tint of existing ones.
 * Files go straight to the sprite class, while frame names are first looked up in the director's
 * frame cache.
 */
#include "toolkit/KelImage.h"

#include "engine/base/log.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"

gw::Sprite* KelImage::imageAdd(const std::string& file) {
  return gw::Sprite::create(file);
}

gw::Sprite* KelImage::imageAdd(gw::Node* parent, const std::string& file) {
  gw::Sprite* sprite = gw::Sprite::create(file);
  if (sprite && parent) parent->addChild(sprite);
  return sprite;
}

gw::Sprite* KelImage::imageAdd(gw::Node* parent, const std::string& file, float x, float y) {
  gw::Sprite* sprite = gw::Sprite::create(file);
  // Returning here keeps a failed load from being positioned or attached.
  if (!sprite) return nullptr;
  sprite->setPosition(x, y);
  if (parent) parent->addChild(sprite);
  return sprite;
}

gw::Sprite* KelImage::imageAddWithSpriteFrame(gw::SpriteFrame* frame) {
  return frame ? gw::Sprite::createWithSpriteFrame(frame) : nullptr;
}

gw::Sprite* KelImage::imageAddWithSpriteFrameName(const std::string& name) {
  gw::SpriteFrame* frame = gw::Director::get().spriteFrameCache().spriteFrameByName(name);
  // The lookup is checked here so that the log can give the missing name, which
  // imageAddWithSpriteFrame never sees.
  if (!frame) {
    gw::logError("Invalid spriteFrameName: %s", name.c_str());
    return nullptr;
  }
  return imageAddWithSpriteFrame(frame);
}

void KelImage::imageChange(gw::Sprite* sprite, const std::string& file) {
  if (!sprite) return;
  // If the cache gives no texture, the sprite keeps its present one.
  if (gw::Texture2D* texture = gw::Director::get().textureCache().addImage(file)) sprite->setTexture(texture);
}

void KelImage::applyColor(gw::Sprite* sprite, int r, int g, int b) {
  if (!sprite) return;
  // The casts keep the low eight bits, so channels belong in 0 to 255: 256 would become 0.
  sprite->setColor({static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
}
