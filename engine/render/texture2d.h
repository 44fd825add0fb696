// Texture2D: one picture on the device, premultiplied RGBA.
//
// Width and height are in pixels. The SDL texture is owned here; under a null
// renderer (or once the renderer is gone) there is none, but the size stays,
// so layout and tests work the same without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/opaque_bands.h"
#include "engine/render/opaque_interior.h"
#include "engine/render/sdl_handles.h"

namespace gw {

class Renderer;
struct Image;

class Texture2D : public Ref {
 public:
  /// A texture holding the image (premultiplied if it is not yet); renderer may be null. Autoreleased; null
  /// if the image is empty, or + error line when the renderer cannot make or fill the device texture.
  static Texture2D* createWithImage(Renderer* renderer, const Image& image);
  /// As createWithImage, not autoreleased (the caller gets the one reference).
  static RefPtr<Texture2D> makeWithImage(Renderer* renderer, const Image& image);
  /// As makeWithImage for pixels already premultiplied whose opaque bands are known (found off the frame
  /// thread). Null if the image is empty.
  static RefPtr<Texture2D> makeWithPixels(Renderer* renderer, const Image& premultiplied,
                                          std::vector<OpaqueBand> bands);
  /// A w×h texture whose pixels come later (finishLoading): its size is known now, it draws nothing until
  /// then. Null + error line when the device texture cannot be made; a texture with only its size under a
  /// null renderer.
  static RefPtr<Texture2D> makeLoading(Renderer* renderer, int width, int height);
  /// A render-target texture of the size (contents undefined until cleared). Autoreleased; null + error line
  /// on failure.
  static Texture2D* createTarget(Renderer* renderer, int width, int height);

  /// Width in pixels.
  int width() const { return width_; }
  /// Height in pixels.
  int height() const { return height_; }
  /// Size in pixels as a Size.
  Size contentSize() const { return {float(width_), float(height_)}; }
  /// The device texture (null under a null renderer).
  SDL_Texture* sdl() const { return texture_.get(); }
  /// Whether nodes can be drawn into it (a render texture's picture).
  bool isTarget() const { return target_; }
  /// Bytes the pixels take on the device (width × height × 4).
  size_t byteSize() const { return size_t(width_) * size_t(height_) * 4; }

  /// The file the texture came from (the cache key; empty for made-up textures).
  const std::string& name() const { return name_; }
  /// Sets the file name the texture reports.
  void setName(std::string name) { name_ = std::move(name); }

  /// Replaces all pixels (premultiplied RGBA rows, `pitch` bytes apart); false without a device texture.
  bool upload(const uint8_t* rgba, int pitch);

  /// Whether the pixels are still being decoded (TextureCache::finishLoading brings them).
  bool isLoading() const { return loading_; }
  /// Gives a loading texture its pixels (premultiplied, of its size) and their opaque bands.
  void finishLoading(const Image& premultiplied, std::vector<OpaqueBand> bands, const OpaqueRect& opaque);
  /// Uploads `count` rows of a loading texture's pixels (premultiplied, of its size) from row `first` on,
  /// so a large picture can be given its pixels over several frames; false without a device texture.
  bool uploadRows(const Image& premultiplied, int first, int count);
  /// Ends a load whose pixels were all given by uploadRows, with their opaque bands.
  void finishLoading(std::vector<OpaqueBand> bands, const OpaqueRect& opaque);
  /// Ends a load that failed: the texture keeps its size and draws nothing.
  void failLoading();

  /// Whether drawing may keep to the opaque bands (false: draw the whole rectangle).
  bool isTrimmed() const { return trimmed_; }
  /// Where the picture can show anything (see opaque_bands.h); meaningful when isTrimmed().
  const std::vector<OpaqueBand>& opaqueBands() const { return bands_; }
  /// The rectangle of the picture whose pixels are all opaque (empty for targets and unknown pictures).
  const OpaqueRect& opaqueInterior() const { return opaque_; }
  /// Sets it (it must hold for the pixels uploaded).
  void setOpaqueInterior(const OpaqueRect& rect) { opaque_ = rect; }
  /// Further opaque rectangles (a picture of several opaque things), besides opaqueInterior.
  const std::vector<OpaqueRect>& moreOpaqueRects() const { return more_opaque_; }
  /// Sets them (they must hold for the pixels uploaded).
  void setMoreOpaqueRects(std::vector<OpaqueRect> rects) { more_opaque_ = std::move(rects); }
  /// Sets the opaque bands of the pixels the texture holds (one band over the whole picture: no trimming).
  void setOpaqueBands(std::vector<OpaqueBand> bands);
  /// Forgets the bands: the whole rectangle is drawn again.
  void clearOpaqueBands() { setOpaqueBands({{0, height_, 0, width_}}); }
  /// Sets the device blend mode for the blend function (skipped when unchanged); false when the driver
  /// refuses it.
  bool applyBlend(const BlendFunc& blend);

  /// Keeps a CPU copy of a target's picture (premultiplied RGBA rows, width×4 bytes apart) to restore after
  /// the device loses targets.
  void keepCopy(const uint8_t* rgba, size_t size) {
    copy_.assign(rgba, rgba + size);
    copy_stale_ = false;
  }
  /// Marks the kept copy as behind the device picture (it is taken again at the end of the frame).
  void markCopyStale() {
    copy_stale_ = true;
    ++version_;
  }
  /// Grows whenever the pixels change (uploads, loads, drawing into a target): pictures kept of what a
  /// texture showed are stale once it moves on.
  unsigned version() const { return version_; }
  /// Whether the device picture changed since the copy was taken.
  bool isCopyStale() const { return copy_stale_; }
  /// The kept CPU copy (empty when none).
  const std::vector<uint8_t>& copy() const { return copy_; }
  /// Uploads the kept copy again; false when there is none or no device texture.
  bool restoreCopy() { return copy_.size() == byteSize() && upload(copy_.data(), width_ * 4); }

  /// Drops the device texture (the renderer is going away).
  void dropDeviceTexture();

 protected:
  Texture2D() = default;
  ~Texture2D() override;

 private:
  Renderer* renderer_ = nullptr;
  SdlTexturePtr texture_;
  int width_ = 0;
  int height_ = 0;
  bool target_ = false;
  bool blend_set_ = false;
  BlendFunc blend_;
  std::string name_;
  std::vector<uint8_t> copy_;
  bool copy_stale_ = false;
  std::vector<OpaqueBand> bands_;
  OpaqueRect opaque_;
  std::vector<OpaqueRect> more_opaque_;
  bool trimmed_ = false;
  bool loading_ = false;
  unsigned version_ = 0;
};

}  // namespace gw
