#include "engine/nodes/sprite.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

#include "engine/nodes/draw_state.h"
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

/// Whether a fully clear source pixel leaves the target as it was under the blend (destination factor 1 for a
/// zero source), so pixels outside the opaque bands need not be drawn.
bool leavesClearPixelsAlone(const BlendFunc& blend) {
  return blend.dst == kOne || blend.dst == kOneMinusSrcAlpha || blend.dst == kOneMinusSrcColor;
}

// How close to a row of pixel centres (in target pixels) a seam may come; above the rasteriser's snapping.
constexpr float kSeamSlack = 1.0f / 64;
// How near a texel edge may come to a pixel centre (target pixels) to count as meeting it: above the
// interpolation's rounding.
constexpr double kTieSlack = 1e-4;
// Texel edges on pixel centres that keep the whole quad: a scale or place that puts edges on centres over
// and over (whole or half pixels, scales of small ratios) does; the odd edges a breathing or moving sprite
// lands on at a passing scale, one in many, do not (a row or column there may show its neighbouring
// texel): at least this many ties, and at least one every kEdgesPerTie edges of an axis.
constexpr int kTiesForWholeQuad = 3;
constexpr int kEdgesPerTie = 16;
// Bands sharing rows (the sides of a gap) drawn at most together.
constexpr int kMaxParts = 4;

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
  if (texture_->isLoading()) Director::get().textureCache().finishLoading(texture_.get());
  const Color3B& c = color();
  const Color4B tint{c.r, c.g, c.b, opacity()};
  // Turned or skewed sprites keep the whole quad: their parts' slanted edges would not meet exactly, and the
  // parts' interpolation rounds differently where a texel edge passes near a pixel centre.
  const bool level = m.b == 0 && m.c == 0;
  if (level && texture_->isTrimmed() && leavesClearPixelsAlone(blend_) &&
      !texelEdgesOnPixelCentres(renderer, m)) {
    drawBands(renderer, m, tint);
    return;
  }
  float w = rect_.size.width, h = rect_.size.height;
  // Corners of (0, 0, w, h): x' = a·x + c·y + tx, so each corner is one or two additions.
  Vec2 o{m.tx, m.ty}, ex{m.a * w, m.b * w}, ey{m.c * h, m.d * h};
  const Vec2 corners[4] = {o, o + ex, o + ey, o + ex + ey};
  renderer.drawQuad(texture_.get(), blend_, corners, uv_, tint);
}

bool Sprite::texelEdgesOnPixelCentres(const Renderer& renderer, const AffineTransform& m) {
  // Level sprites whose texel edges meet pixel centres (odd sizes centred on a whole point, rational scales):
  // there nearest sampling takes the texel that the quad's own interpolation rounds to, and a part of the
  // quad rounds differently. Those sprites draw the whole quad, so they look exactly as they did. Turned
  // sprites have no such rows or columns to keep.
  if (m.b != 0 || m.c != 0) return false;
  const Vec2 o = renderer.toTargetPixels({m.tx, m.ty});
  const Vec2 far = renderer.toTargetPixels({m.tx + m.a * rect_.size.width, m.ty + m.d * rect_.size.height});
  const float key[4] = {o.x, o.y, far.x, far.y};
  if (std::equal(key, key + 4, tie_key_)) return tie_;
  std::copy(key, key + 4, tie_key_);
  auto tiesOften = [&](double edge, double span, int texels) {
    if (texels <= 0) return false;
    const int needed = std::max(kTiesForWholeQuad, (texels + 1) / kEdgesPerTie);
    const double step = span / texels;
    int ties = 0;
    for (int k = 0; k <= texels && ties < needed; ++k) {
      double at = edge + step * k - 0.5;
      if (std::fabs(at - std::round(at)) < kTieSlack) ++ties;
    }
    return ties >= needed;
  };
  tie_ = tiesOften(o.x, double(far.x) - o.x, int(std::lround(rect_.size.width))) ||
         tiesOften(o.y, double(far.y) - o.y, int(std::lround(rect_.size.height)));
  return tie_;
}

void Sprite::drawBands(Renderer& renderer, const AffineTransform& m, Color4B tint) {
  const float w = rect_.size.width, h = rect_.size.height;
  if (w <= 0 || h <= 0) return;
  const float rx0 = rect_.minX(), rx1 = rect_.maxX(), ry0 = rect_.minY(), ry1 = rect_.maxY();
  // A seam through a row of pixel centres would pick the texel row on its own side where the whole quad may
  // pick the other one: such bands are drawn as one.
  auto seamOnCentres = [&](float texture_y) {
    float fy = (rect_.maxY() - texture_y) / h;
    if (flip_y_) fy = 1 - fy;
    float y = renderer.toTargetPixels({m.tx, m.ty + m.d * h * fy}).y;
    return std::fabs(y - std::floor(y) - 0.5f) < kSeamSlack;
  };
  // Bands of the same rows (the two sides of a gap) go together; a group joined to the one before becomes one
  // quad around both.
  const std::vector<OpaqueBand>& bands = texture_->opaqueBands();
  Rect parts[kMaxParts];
  int count = 0;
  float group_y1 = 0;
  auto around = [](const Rect& a, const Rect& b) {
    float x0 = std::min(a.minX(), b.minX()), x1 = std::max(a.maxX(), b.maxX());
    float y0 = std::min(a.minY(), b.minY()), y1 = std::max(a.maxY(), b.maxY());
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  auto flush = [&] {
    for (int k = 0; k < count; ++k) drawPart(renderer, m, tint, parts[k]);
    count = 0;
  };
  for (size_t first = 0; first < bands.size();) {
    size_t last = first + 1;
    while (last < bands.size() && bands[last].y0 == bands[first].y0) ++last;
    Rect group[kMaxParts];
    int n = 0;
    for (size_t k = first; k < last && n < kMaxParts; ++k) {
      const OpaqueBand& band = bands[k];
      float x0 = std::max(rx0, float(band.x0)), x1 = std::min(rx1, float(band.x1));
      float y0 = std::max(ry0, float(band.y0)), y1 = std::min(ry1, float(band.y1));
      if (x0 < x1 && y0 < y1) group[n++] = {x0, y0, x1 - x0, y1 - y0};
    }
    first = last;
    if (n == 0) continue;
    bool join = count > 0 && group_y1 == group[0].minY() && seamOnCentres(group[0].minY());
    if (join) {
      Rect all = parts[0];
      for (int k = 1; k < count; ++k) all = around(all, parts[k]);
      for (int k = 0; k < n; ++k) all = around(all, group[k]);
      parts[0] = all;
      count = 1;
    } else {
      flush();
      for (int k = 0; k < n; ++k) parts[count++] = group[k];
    }
    group_y1 = group[0].maxY();
  }
  flush();
}

void Sprite::drawPart(Renderer& renderer, const AffineTransform& m, Color4B tint, const Rect& part) {
  const float w = rect_.size.width, h = rect_.size.height;
  const float tw = float(texture_->width()), th = float(texture_->height());
  // Texture pixels to the node's (0, 0, w, h), y up, flips applied; a part reaching an edge of the rectangle
  // takes that edge's own numbers so it lands exactly where the whole quad's edge does.
  const bool full_x = part.minX() == rect_.minX() && part.maxX() == rect_.maxX();
  const bool full_y = part.minY() == rect_.minY() && part.maxY() == rect_.maxY();
  float fx0 = (part.minX() - rect_.minX()) / w, fx1 = (part.maxX() - rect_.minX()) / w;
  float fy0 = (rect_.maxY() - part.maxY()) / h, fy1 = (rect_.maxY() - part.minY()) / h;
  if (flip_x_) std::tie(fx0, fx1) = std::pair{1 - fx1, 1 - fx0};
  if (flip_y_) std::tie(fy0, fy1) = std::pair{1 - fy1, 1 - fy0};
  if (full_x) fx0 = 0, fx1 = 1;
  if (full_y) fy0 = 0, fy1 = 1;
  Rect uv = uv_;
  if (!full_x) {
    uv.origin.x = (flip_x_ ? part.maxX() : part.minX()) / tw;
    uv.size.width = (flip_x_ ? -part.size.width : part.size.width) / tw;
  }
  if (!full_y) {
    uv.origin.y = (flip_y_ ? part.maxY() : part.minY()) / th;
    uv.size.height = (flip_y_ ? -part.size.height : part.size.height) / th;
  }
  const Vec2 o{m.tx, m.ty}, ex{m.a * w, m.b * w}, ey{m.c * h, m.d * h};
  auto at = [&](float fx, float fy) { return o + ex * fx + ey * fy; };
  const Vec2 corners[4] = {at(fx0, fy0), at(fx1, fy0), at(fx0, fy1), at(fx1, fy1)};
  renderer.drawQuad(texture_.get(), blend_, corners, uv, tint);
}

bool Sprite::hashDrawState(DrawStateHash& hash) const {
  Node::hashDrawState(hash);
  hash.add(texture_.get());
  if (texture_) {
    if (texture_->isLoading()) return false;
    hash.add(texture_->version());
  }
  hash.add(rect_);
  hash.add(flip_x_);
  hash.add(flip_y_);
  return blend_ == BlendFunc::premultiplied();
}

void Sprite::dumpFields(nlohmann::json& out) const {
  out["image"] = imageName();
  out["flipX"] = flip_x_;
  out["flipY"] = flip_y_;
}

}  // namespace gw
