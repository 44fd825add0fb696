/*
 * Makes textures from images, as loading placeholders or as render targets, and keeps each one's
 * device picture, opaque areas and version in step. A finished picture passes through
 * makeWithPixels, while a placeholder from makeLoading gets its pixels later, whole or in rows,
 * and finishLoading or failLoading ends the load. A texture with a device picture is registered
 * with its renderer, and renderer_ stays set until the device picture is dropped, so the
 * destructor knows whether to unregister. Without an SDL renderer only the size and the opaque
 * areas are kept.
 */
#include "engine/render/texture2d.h"

#include "engine/base/log.h"
#include "engine/render/blend_factors.h"
#include "engine/render/image.h"
#include "engine/render/opaque_interior.h"
#include "engine/render/renderer.h"

namespace gw {

RefPtr<Texture2D> Texture2D::makeWithImage(Renderer* renderer, const Image& image) {
  if (image.empty()) return {};
  Image premultiplied_copy;
  // Copies the image only when its alpha is straight; the bands and the interior are then both
  // searched in the premultiplied pixels that get uploaded.
  const Image* pixels = &image;
  if (!image.premultiplied) {
    premultiplied_copy = image;
    premultiplyAlpha(premultiplied_copy);
    pixels = &premultiplied_copy;
  }
  RefPtr<Texture2D> texture = makeWithPixels(renderer, *pixels, findOpaqueBands(*pixels));
  if (texture) texture->setOpaqueInterior(findOpaqueInterior(*pixels));
  return texture;
}

RefPtr<Texture2D> Texture2D::makeWithPixels(Renderer* renderer, const Image& premultiplied,
                                            std::vector<OpaqueBand> bands) {
  if (premultiplied.empty()) return {};
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();  // the RefPtr holds the only reference
  texture->width_ = premultiplied.width;
  texture->height_ = premultiplied.height;
  // Needs width_ and height_ set first, because the bands are compared with the full rectangle.
  texture->setOpaqueBands(std::move(bands));
  if (renderer && renderer->sdl()) {
    SDL_Texture* raw = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         premultiplied.width, premultiplied.height);
    // No device texture means no picture: null, so the caller's fallback runs instead of a black sprite.
    if (!raw) {
      logError("cannot create a %dx%d texture: %s", premultiplied.width, premultiplied.height,
               SDL_GetError());
      return {};
    }
    texture->texture_.reset(raw);
    texture->renderer_ = renderer;
    renderer->registerTexture(texture.get());
    // On failure the RefPtr drops the only reference, and the destructor unregisters the texture
    // again.
    if (!texture->upload(premultiplied.rgba.data(), premultiplied.width * 4)) return {};
  }
  return texture;
}

RefPtr<Texture2D> Texture2D::makeLoading(Renderer* renderer, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();  // the RefPtr holds the only reference
  texture->width_ = width;
  texture->height_ = height;
  texture->loading_ = true;
  texture->bands_.clear();  // nothing to draw until the pixels come
  // Trimmed with no bands means there is no part to draw, whereas untrimmed would mean the whole
  // rectangle.
  texture->trimmed_ = true;
  if (renderer && renderer->sdl()) {
    SDL_Texture* raw =
        SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!raw) {
      logError("cannot create a %dx%d texture: %s", width, height, SDL_GetError());
      return {};
    }
    texture->texture_.reset(raw);
    texture->renderer_ = renderer;
    renderer->registerTexture(texture.get());
  }
  return texture;
}

void Texture2D::finishLoading(const Image& premultiplied, std::vector<OpaqueBand> bands,
                              const OpaqueRect& opaque) {
  if (!loading_) return;
  // Pixels of another size would not fit the device texture or the layout built on the announced
  // size, so the load ends as failed.
  if (premultiplied.width != width_ || premultiplied.height != height_) {
    failLoading();
    return;
  }
  upload(premultiplied.rgba.data(), width_ * 4);
  finishLoading(std::move(bands), opaque);
}

bool Texture2D::uploadRows(const Image& premultiplied, int first, int count) {
  if (!texture_ || premultiplied.width != width_ || premultiplied.height != height_ || first < 0 ||
      count <= 0 || first + count > height_)
    return false;
  const SDL_Rect rows{0, first, width_, count};
  // Rows are tightly packed at 4 bytes a pixel: with width 100, row 10 starts at byte 10 × 100 × 4
  // = 4000.
  const uint8_t* from = premultiplied.rgba.data() + size_t(first) * size_t(width_) * 4;
  if (SDL_UpdateTexture(texture_.get(), &rows, from, width_ * 4) != 0) {
    logError("cannot upload texture %s: %s", name_.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

void Texture2D::finishLoading(std::vector<OpaqueBand> bands, const OpaqueRect& opaque) {
  if (!loading_) return;
  loading_ = false;
  // Also raises the version, which uploadRows leaves alone, so a picture given in rows counts as
  // changed once, here.
  setOpaqueBands(std::move(bands));
  opaque_ = opaque;
}

void Texture2D::failLoading() {
  loading_ = false;
  ++version_;
  bands_.clear();
  opaque_ = {};
  trimmed_ = true;
  // Unregisters before the drop, which clears renderer_; the destructor then finds null and does
  // not unregister twice.
  if (renderer_) renderer_->unregisterTexture(this);
  dropDeviceTexture();
}

void Texture2D::setOpaqueBands(std::vector<OpaqueBand> bands) {
  // Must read bands before the move below. For a 64×32 picture the single band {0, 32, 0, 64}
  // means untrimmed; an empty list means trimmed, with nothing to draw.
  trimmed_ = !(bands.size() == 1 && bands[0] == OpaqueBand{0, height_, 0, width_});
  bands_ = std::move(bands);
  ++version_;
}

Texture2D* Texture2D::createWithImage(Renderer* renderer, const Image& image) {
  RefPtr<Texture2D> texture = makeWithImage(renderer, image);
  if (!texture) return nullptr;
  // The local RefPtr gives up its reference on return, so this extra one, handed to autorelease,
  // keeps the texture alive for the caller.
  texture->retain();
  texture->autorelease();
  return texture.get();
}

Texture2D* Texture2D::createTarget(Renderer* renderer, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    logError("cannot create a %dx%d render texture: size out of range", width, height);
    return nullptr;
  }
  auto* texture = new Texture2D();
  // Autoreleased before anything can fail, so the early return below needs no cleanup.
  texture->autorelease();
  texture->width_ = width;
  texture->height_ = height;
  texture->target_ = true;
  if (renderer && renderer->sdl()) {
    SDL_Texture* raw =
        SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!raw) {
      logError("cannot create a %dx%d render texture: %s", width, height, SDL_GetError());
      return nullptr;
    }
    texture->texture_.reset(raw);
    texture->renderer_ = renderer;
    renderer->registerTexture(texture);
  }
  return texture;
}

Texture2D::~Texture2D() {
  // Runs before the members are destroyed, so the device texture still exists while the renderer
  // forgets this one.
  if (renderer_) renderer_->unregisterTexture(this);
}

bool Texture2D::upload(const uint8_t* rgba, int pitch) {
  // Raised even when there is no device texture or the upload fails, so pictures kept of the old
  // content count as stale either way.
  ++version_;
  if (!texture_ || !rgba) return false;
  if (SDL_UpdateTexture(texture_.get(), nullptr, rgba, pitch) != 0) {
    logError("cannot upload texture %s: %s", name_.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

bool Texture2D::applyBlend(const BlendFunc& blend) {
  if (!texture_) return false;
  // blend_ counts only once blend_set_ is true; a refused mode is not remembered, so the next call
  // tries again.
  if (blend_set_ && blend == blend_) return true;
  SDL_BlendFactor src = drawnBlendFactor(blend.src).sdl, dst = drawnBlendFactor(blend.dst).sdl;
  SDL_BlendMode mode =
      SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
  if (SDL_SetTextureBlendMode(texture_.get(), mode) != 0) return false;
  blend_ = blend;
  blend_set_ = true;
  return true;
}

void Texture2D::dropDeviceTexture() {
  texture_.reset();
  renderer_ = nullptr;
  // The remembered blend mode belonged to the device texture just destroyed.
  blend_set_ = false;
}

}  // namespace gw
