// A cairo ARGB canvas with RAII handles and deterministic PNG encoding.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "core/asset.h"

namespace gen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

/// A transparent picture of w x h pixels with one drawing context.
class Image {
 public:
  Image(int width, int height);
  Image(Image&&) = default;
  Image& operator=(Image&&) = default;

  /// The drawing context (anti-aliased, round joins).
  cairo_t* cr() const { return cr_.get(); }
  /// The pixels, for painting this image into another one.
  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  /// PNG bytes (no time or text chunks, so the same picture gives the same bytes).
  Bytes png() const;
  /// The finished asset under name.
  Asset asset(const std::string& name) const;

 private:
  int width_;
  int height_;
  SurfacePtr surface_;
  ContextPtr cr_;
};

/// Adds a job that draws one w x h picture (pixel units, y down) into the asset `name`.
template <typename Draw>
void addPicture(JobList& jobs, const std::string& name, int w, int h, Draw draw) {
  addJob(jobs, name, [=] {
    Image img(w, h);
    draw(img.cr());
    return img.asset(name);
  });
}

/// Paints src into cr with its top-left corner at (x, y) and the given opacity.
void paintImage(cairo_t* cr, const Image& src, double x, double y, double alpha = 1.0);

}  // namespace gen
