/*
 * Turns strings into cairo glyph outlines using two font faces held in one process-wide Fonts
 * object. loadFonts fills that object once, and textPath and fitTextSize then pick a face from it
 * under its mutex. cartoonText builds on textPath, layering strokes and a gradient fill over the
 * same glyphs.
 */
#include "core/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "core/draw.h"

namespace gen {

namespace {

struct Fonts {
  FT_Library library = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
  cairo_font_face_t* regularFace = nullptr;
  cairo_font_face_t* boldFace = nullptr;
  std::mutex mutex;  // FreeType faces are not safe to share between threads

  // Release runs from user to owner: the cairo faces wrap the FreeType faces, which in turn belong
  // to the library. The null checks cover a load that stopped partway.
  ~Fonts() {
    if (regularFace) cairo_font_face_destroy(regularFace);
    if (boldFace) cairo_font_face_destroy(boldFace);
    if (regular) FT_Done_Face(regular);
    if (bold) FT_Done_Face(bold);
    if (library) FT_Done_FreeType(library);
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

}  // namespace

bool loadFonts(const std::string& regularPath, const std::string& boldPath) {
  Fonts& f = fonts();
  if (FT_Init_FreeType(&f.library) != 0) return false;
  if (FT_New_Face(f.library, regularPath.c_str(), 0, &f.regular) != 0) return false;
  if (FT_New_Face(f.library, boldPath.c_str(), 0, &f.bold) != 0) return false;
  // The cairo face borrows the FT_Face, so f.regular must stay open as long as this is in use.
  f.regularFace = cairo_ft_font_face_create_for_ft_face(f.regular, 0);
  f.boldFace = cairo_ft_font_face_create_for_ft_face(f.bold, 0);
  return true;
}

void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy, bool bold) {
  Fonts& f = fonts();
  // The mutex is not recursive, so a caller such as cartoonText must not already hold it.
  std::lock_guard<std::mutex> lock(f.mutex);
  cairo_set_font_face(cr, bold ? f.boldFace : f.regularFace);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centres the inked box, not the advance or baseline. With cx 200, width 100 and x_bearing 4 the
  // pen starts at 146, so ink runs from 150 to 250.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
}

double fitTextSize(const std::string& text, double size, double width, bool bold) {
  Fonts& f = fonts();
  std::lock_guard<std::mutex> lock(f.mutex);
  // Measuring needs a context but no pixels, so a 1 x 1 surface is enough.
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(probe);
  cairo_set_font_face(cr, bold ? f.boldFace : f.regularFace);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_destroy(cr);
  cairo_surface_destroy(probe);
  // Advance grows in proportion to size: size 60 with advance 300 and width 200 gives 40. Empty
  // text has no advance and keeps its size.
  return ext.x_advance > width ? size * width / ext.x_advance : size;
}

void cartoonText(cairo_t* cr, const std::string& text, double size, double cx, double cy, double fillR,
                 double fillG, double fillB, double outline) {
  Rgb fill{fillR, fillG, fillB};
  // Drops any leftover path, which would otherwise be stroked with the text.
  cairo_new_path(cr);
  textPath(cr, text, size, cx, cy + outline * 0.35);
  setColor(cr, pal::kOutline);
  // The lower, wider stroke makes a drop edge. With outline 8 it is 17.6 wide and shifted down
  // 2.8.
  cairo_set_line_width(cr, outline * 2.2);
  cairo_stroke(cr);
  textPath(cr, text, size, cx, cy);
  setColor(cr, pal::kOutline);
  cairo_set_line_width(cr, outline * 1.6);
  // The path is preserved for the next stroke and the fill, which later covers the inner half of
  // both strokes. With outline 8, 2.4 of white and then dark up to 6.4 show outside the glyphs.
  cairo_stroke_preserve(cr);
  setColor(cr, pal::kWhite);
  cairo_set_line_width(cr, outline * 0.6);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - size / 2, 0, cy + size / 2);
  Rgb top = fill.light(0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this drops only the local one.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

}  // namespace gen
