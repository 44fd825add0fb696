// Names of the kept drawings: numbers counting up, at least four digits,
// "0001.png" first. Numbers are counted in a wide type and never wrap; a name
// past the last number is not a drawing of ours and is not counted. A number
// is claimed without replacing anything: when another game took it first, the
// next one is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace studio {

using DrawingNumber = int64_t;
/// The highest number a drawing is given (eighteen digits).
constexpr DrawingNumber kLastDrawingNumber = 999'999'999'999'999'999;

/// The number a file name stands for ("0007.png" is 7): only a name drawingName gives. None for any other
/// name
/// ("0004.png.tmp", "notes.png", "0.png", "7.png", "00007.png", or a number past kLastDrawingNumber). The
/// studio counts and the gallery shows the same files by it.
std::optional<DrawingNumber> drawingNumberOf(const std::string& file_name);
/// The numbers of the drawings kept in the folder, lowest first (none in a missing folder). Nothing + why
/// when the folder cannot be listed whole (not readable, not a folder).
std::optional<std::vector<DrawingNumber>> listDrawings(const std::string& dir, std::string* why = nullptr);
/// The number after the highest in the folder (1 for none). Nothing + why when the folder cannot be listed,
/// or when the highest is kLastDrawingNumber.
std::optional<DrawingNumber> nextDrawingNumber(const std::string& dir, std::string* why = nullptr);
/// "0007.png" for 7 (more digits once past 9999).
std::string drawingName(DrawingNumber number);
/// Moves the finished picture file `temp` into the folder under the first free number from `first` on,
/// never replacing a file. Returns the drawing's path; empty + why when no number could be claimed (temp is
/// left for the caller then).
std::string claimDrawing(const std::string& dir, const std::string& temp, DrawingNumber first,
                         std::string& why);

}  // namespace studio
