// The kept drawings the gallery shows: "NNNN.png" files of the drawings folder,
// newest (highest number) first. A file whose header is not a picture the game
// keeps is left out with one error line; other names are not looked at.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace gallery {

struct KeptDrawing {
  int number = 0;
  std::string path;
};

/// The number a kept drawing's file name stands for ("0007.png" → 7; four digits or more), or 0 for any
/// other name.
int drawingNumber(const std::string& file_name);
/// Whether a w × h picture is one the studio keeps: the window's size, or the game's 3:4 portrait shape
/// (drawings kept in a window of another size), within what the decoder takes.
bool isDrawingSize(int width, int height, gw::Size window);
/// The drawings of dir, newest first. Reads only the first bytes of each file: one that is not a PNG, or
/// not of a drawing's size (isDrawingSize), is left out with one error line naming it. A missing folder
/// is no drawing.
std::vector<KeptDrawing> listDrawings(const std::string& dir, gw::Size window);

}  // namespace gallery
