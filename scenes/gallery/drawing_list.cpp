/*
 * Finds the kept drawings in a folder in two passes: names first, then contents. Files whose name
 * yields a drawing number are collected and sorted, and only then is each one opened for its first
 * 24 bytes. A file that fails this check is logged and dropped without stopping the rest.
 * isDrawingSize is shared with the thumbnail maker, which applies it again to the whole file.
 */
#include "scenes/gallery/drawing_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace gallery {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk's length, type, width and height.
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8;
constexpr int kMinSide = 48;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

/// Why the file's header is not a kept drawing's; empty when it is one.
std::string headerProblem(const std::string& path, gw::Size window) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return "cannot be read";
  uint8_t header[kHeaderBytes] = {};
  size_t got = std::fread(header, 1, sizeof header, file.get());
  // The chunk type sits at byte 12, after the 8 of the signature and 4 of the length. The count is
  // tested first, so a short file is turned away before its missing bytes are compared.
  if (got < sizeof header || std::memcmp(header, kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(header + 12, "IHDR", 4) != 0)
    return "not a PNG picture";
  int w = 0, h = 0;
  if (!gw::probeImageSize(header, got, &w, &h)) return "not a PNG picture";
  if (!isDrawingSize(w, h, window))
    return std::to_string(w) + "x" + std::to_string(h) + " is no drawing's size";
  return {};
}

}  // namespace

// The allowance grows with the picture. 600 × 801 is off by |2400 - 2403| = 3 against 4 + 14 = 18
// and passes; 768 × 768 is off by 768 against 19 and fails.
bool isDrawingSize(int w, int h, gw::Size window) {
  if (w <= 0 || h <= 0 || w > gw::kMaxImageSide || h > gw::kMaxImageSide) return false;
  // Widened before multiplying, so the product cannot overflow an int.
  if (int64_t(w) * h > gw::kMaxImagePixels) return false;  // more than the decoder takes
  // Comes before the smallest side and the shape are tested, so a drawing of exactly the window's
  // size passes whatever the window's shape.
  if (w == static_cast<int>(window.width) && h == static_cast<int>(window.height)) return true;
  if (w < kMinSide || h < kMinSide) return false;
  // 3:4 as the window keeps it, give or take the pixel a window's rounding costs.
  return std::abs(w * 4 - h * 3) <= 4 + (w + h) / 100;
}

// A folder that cannot be opened sets ec and gives an empty list; an error midway ends the walk
// and keeps what was found so far.
std::vector<KeptDrawing> listDrawings(const std::string& dir, gw::Size window) {
  std::vector<KeptDrawing> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<studio::DrawingNumber> number = studio::drawingNumberOf(name);
    if (!number) continue;
    // Kept apart from ec, so one entry whose type cannot be read is passed over without ending the
    // loop.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    found.push_back({*number, it->path().string()});
  }
  // A directory is walked in no particular order, so the order comes from the numbers alone.
  std::sort(found.begin(), found.end(),
            [](const KeptDrawing& a, const KeptDrawing& b) { return a.number > b.number; });
  std::erase_if(found, [&](const KeptDrawing& d) {
    std::string problem = headerProblem(d.path, window);
    if (problem.empty()) return false;
    gw::logError("Gallery: skipped %s: %s", d.path.c_str(), problem.c_str());
    return true;
  });
  return found;
}

}  // namespace gallery
