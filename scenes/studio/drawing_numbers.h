// Names of the kept drawings: four-digit numbers counting up, "0001.png" first.
#pragma once

#include <string>

namespace studio {

/// The number after the highest "NNNN.png" in the folder (1 for none; other files are not counted).
int nextDrawingNumber(const std::string& dir);
/// "0007.png" for 7 (more digits once past 9999).
std::string drawingName(int number);

}  // namespace studio
