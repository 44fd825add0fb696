/*
 * Draws one tooth-on-sky picture with cairo and writes it as icon files in several sizes.
 * addAppIconJobs() queues one job per file; each job runs pngIcon() or svgIcon(), which make their
 * own surface and pass its context to drawIcon(). That function works in a fixed 512-unit square,
 * so the same coordinates serve every size.
 */
#include "art/app_icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <regex>
#include <stdexcept>
#include <string>

#include "art/scenery.h"
#include "art/shapes.h"
#include "core/draw.h"
#include "core/image.h"

namespace gen {

namespace {

// Drawn in a 512-unit square, y down.
constexpr double kUnits = 512;

enum class Tile { Rounded, FullBleed };

void drawIcon(cairo_t* cr, double size, Tile tile) {
  cairo_save(cr);
  // At size 128 the factor is 0.25, so the 472-unit rounded tile comes out 118 pixels wide.
  cairo_scale(cr, size / kUnits, size / kUnits);
  const Rgb top = rgb255(120, 200, 255), bottom = rgb255(200, 240, 255);
  if (tile == Tile::Rounded) {
    // Theme icons keep a small margin and round corners; the outline reads at 16 pixels too.
    roundRectPath(cr, 20, 20, 472, 472, 100);
    // The clip holds the rays inside the rounded tile. It is dropped before the outline is
    // stroked, since it would cut off the outer half of that 14-unit line.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillGradientOutline(cr, top, bottom, 20, 492, 0);
    drawRays(cr, 256, 300, 12, 0.16);
    cairo_restore(cr);
    roundRectPath(cr, 20, 20, 472, 472, 100);
    strokeLine(cr, pal::kOutline, 14);
  } else {
    // Maskable: the background reaches every edge, the launcher cuts its own shape.
    cairo_rectangle(cr, 0, 0, kUnits, kUnits);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kUnits);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kUnits, kUnits);
    cairo_clip(cr);
    drawRays(cr, 256, 300, 12, 0.16);
    cairo_restore(cr);
  }
  // The mascot spans 106 x 120 of its own units around (0, -10), cheeks included.
  const double scale = tile == Tile::Rounded ? 2.9 : 2.25;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The offset cancels the mascot's own centre at y -10: at 2.9 its origin lands on 285, and its
  // middle on 285 - 29 = 256.
  toothMascot(cr, 256, 256 + 10 * scale, scale);
  cairo_restore(cr);
}

Asset pngIcon(const std::string& name, int size, Tile tile) {
  Image img(size, size);
  drawIcon(img.cr(), size, tile);
  return img.asset(name);
}

// cairo delivers the SVG in pieces, so each call appends to what is already there.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

Asset svgIcon(const std::string& name) {
  Asset a;
  a.name = name;
  a.kind = "image";
  a.width = a.height = static_cast<int>(kUnits);
  {
    SurfacePtr surface(cairo_svg_surface_create_for_stream(appendBytes, &a.bytes, kUnits, kUnits));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    ContextPtr cr(cairo_create(surface.get()));
    drawIcon(cr.get(), kUnits, Tile::Rounded);
    cr.reset();
    // Finishing flushes the rest of the SVG through appendBytes, so a.bytes is complete only after
    // this call, and the status check has to follow it.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("SVG failed");
  }
  // cairo names the drawing after a process-wide surface count, which depends on the other jobs.
  std::string text(a.bytes.begin(), a.bytes.end());
  text = std::regex_replace(text, std::regex("id=\"surface[0-9]+\""), "id=\"icon\"");
  a.bytes.assign(text.begin(), text.end());
  return a;
}

}  // namespace

void addAppIconJobs(JobList& jobs) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string dir = std::to_string(size) + "x" + std::to_string(size);
    std::string name = "hicolor/" + dir + "/apps/grinwell.png";
    // The lambda copies name and size, because both end with this loop pass while the job is kept
    // in the list.
    addJob(jobs, name, [=] { return pngIcon(name, size, Tile::Rounded); });
  }
  addJob(jobs, "hicolor/scalable/apps/grinwell.svg",
         [] { return svgIcon("hicolor/scalable/apps/grinwell.svg"); });
  addJob(jobs, "web/icon-192.png", [] { return pngIcon("web/icon-192.png", 192, Tile::Rounded); });
  addJob(jobs, "web/icon-512.png", [] { return pngIcon("web/icon-512.png", 512, Tile::Rounded); });
  addJob(jobs, "web/icon-maskable-512.png",
         [] { return pngIcon("web/icon-maskable-512.png", 512, Tile::FullBleed); });
  addJob(jobs, "web/favicon-32.png", [] { return pngIcon("web/favicon-32.png", 32, Tile::Rounded); });
}

}  // namespace gen
