/*
 * Finds the next file name by scanning the folder for the highest number in use, so gaps are not
 * refilled: 0001 and 0003 give 4.
 */
#include "scenes/studio/drawing_numbers.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace studio {

int nextDrawingNumber(const std::string& dir) {
  int highest = 0;
  std::error_code ec;
  // An error ends the scan with the highest number so far, so an unreadable folder gives 1.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    int n = 0;
    const char* last = name.data() + name.size() - 4;
    auto [p, err] = std::from_chars(name.data(), last, n);
    // Only names that are all digits: a stray "0003.png.tmp" or "notes.png" does not count.
    if (err == std::errc() && p == last && n > highest) highest = n;
  }
  return highest + 1;
}

std::string drawingName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d.png", number);
  return name;
}

}  // namespace studio
