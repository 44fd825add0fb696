/*
 * Owns a cairo surface with its drawing context and turns the finished drawing into a PNG asset.
 * Drawing goes through the context first; asset() then calls png(), which encodes the pixels as
 * they are at that moment.
 */
#include "core/image.h"

#include <stdexcept>

namespace gen {

Image::Image(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
  // Checking after cairo_create is fine, because cairo returns an inert object on failure, not
  // null.
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                             " surface");
  }
  cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr(), CAIRO_ANTIALIAS_GOOD);
}

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  // Called repeatedly with pieces of the file, so it appends.
  auto* out = static_cast<Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes Image::png() const {
  cairo_surface_flush(surface_.get());
  Bytes out;
  if (cairo_surface_write_to_png_stream(surface_.get(), appendBytes, &out) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

Asset Image::asset(const std::string& name) const {
  Asset a;
  a.name = name;
  a.kind = "image";
  a.bytes = png();
  a.width = width_;
  a.height = height_;
  return a;
}

void paintImage(cairo_t* cr, const Image& src, double x, double y, double alpha) {
  // Restoring afterwards keeps src from remaining the caller's source.
  cairo_save(cr);
  cairo_set_source_surface(cr, src.surface(), x, y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace gen
