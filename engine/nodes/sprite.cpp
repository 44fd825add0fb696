#include "engine/nodes/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/sprite_frame.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace gw {

namespace {

/// new + init step + autorelease; null (and nothing leaked) when init fails.
template <class Init>
Sprite* makeSprite(Init&& init) {
  auto* sprite = new Sprite();
  if (!init(sprite)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Rect wholeTexture(const Texture2D* texture) {
  return texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
}

}  // namespace

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
  return makeSprite([](Sprite* s) { return s->initWithTexture(nullptr, {}); });
}

Sprite* Sprite::create(const std::string& file) {
  return makeSprite([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Texture2D* texture = Director::get().textureCache().addImage(file);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture) return nullptr;
  return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return frame ? createWithTexture(frame->texture(), frame->rect()) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(Director::get().spriteFrameCache().spriteFrameByName(name));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!Node::init()) return false;
  texture_ = texture;
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture2D* texture = Director::get().textureCache().addImage(file);
  return texture && initWithTexture(texture, wholeTexture(texture));
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == texture_.get()) return;
  texture_ = texture;
  updateUv();
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
  updateUv();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  texture_ = frame->texture();
  setTextureRect(frame->rect());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->texture() == texture_.get() && frame->rect() == rect_;
}

const std::string& Sprite::imageName() const {
  static const std::string kNone;
  return texture_ ? texture_->name() : kNone;
}

void Sprite::setFlipX(bool flip) {
  if (flip == flip_x_) return;
  flip_x_ = flip;
  updateUv();
}

void Sprite::setFlipY(bool flip) {
  if (flip == flip_y_) return;
  flip_y_ = flip;
  updateUv();
}

void Sprite::updateUv() {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
    uv_ = {};
    return;
  }
  float tw = float(texture_->width()), th = float(texture_->height());
  uv_ = {rect_.origin.x / tw, rect_.origin.y / th, rect_.size.width / tw, rect_.size.height / th};
  // A negative extent mirrors: the quad's corners take the far edge first.
  if (flip_x_) uv_ = {uv_.maxX(), uv_.minY(), -uv_.size.width, uv_.size.height};
  if (flip_y_) uv_ = {uv_.minX(), uv_.maxY(), uv_.size.width, -uv_.size.height};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
  if (!texture_) return;
  float w = rect_.size.width, h = rect_.size.height;
  // Corners of (0, 0, w, h): x' = a·x + c·y + tx, so each corner is one or two additions.
  Vec2 o{m.tx, m.ty}, ex{m.a * w, m.b * w}, ey{m.c * h, m.d * h};
  const Vec2 corners[4] = {o, o + ex, o + ey, o + ex + ey};
  const Color3B& c = color();
  renderer.drawQuad(texture_.get(), blend_, corners, uv_, {c.r, c.g, c.b, opacity()});
}

void Sprite::dumpFields(nlohmann::json& out) const {
  out["image"] = imageName();
  out["flipX"] = flip_x_;
  out["flipY"] = flip_y_;
}

}  // namespace gw
