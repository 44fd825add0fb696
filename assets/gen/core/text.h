// Text drawn from the DejaVu font files through FreeType (no system font lookup,
// so the pictures do not depend on the machine's font configuration).
#pragma once

#include <cairo.h>

#include <string>

namespace gen {

/// Loads the regular and bold font files once; call before any job runs.
bool loadFonts(const std::string& regularPath, const std::string& boldPath);
/// Adds the text's outline centred on (cx, cy) to the path of cr; bold or regular face.
void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy, bool bold = true);
/// The largest size not above size at which text fits into width.
double fitTextSize(const std::string& text, double size, double width, bool bold = true);
/// Draws a cartoon word: thick outline, fill, and a light top gloss.
void cartoonText(cairo_t* cr, const std::string& text, double size, double cx, double cy, double fillR,
                 double fillG, double fillB, double outline = 8.0);

}  // namespace gen
