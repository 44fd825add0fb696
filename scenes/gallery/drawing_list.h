// The kept drawings the gallery shows: the files of the drawings folder the
// studio counts as its drawings (studio::drawingNumberOf), newest (highest
// number) first. A file whose header is not a picture the game
// keeps is left out with one error line; other names are not looked at.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "scenes/studio/drawing_numbers.h"

namespace gallery {

struct KeptDrawing {
  studio::DrawingNumber number = 0;
  std::string path;
};

/// Whether a w × h picture is one the studio keeps: the window's size, or the game's 3:4 portrait shape
/// (drawings kept in a window of another size), within what the decoder takes.
bool isDrawingSize(int width, int height, gw::Size window);
/// The drawings of dir, newest first. Reads only the first bytes of each file: one that is not a PNG, or
/// not of a drawing's size (isDrawingSize), is left out with one error line naming it. A missing folder
/// is no drawing.
std::vector<KeptDrawing> listDrawings(const std::string& dir, gw::Size window);

}  // namespace gallery
