#include "scenes/studio/drawing_numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/file_utils.h"

namespace studio {

namespace {

// Numbers tried one after another when other games keep taking them.
constexpr int kClaimTries = 1000;

}  // namespace

std::optional<DrawingNumber> drawingNumberOf(const std::string& name) {
  if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) return std::nullopt;
  const char* last = name.data() + name.size() - 4;
  // Only names that are all digits: no sign, no blanks.
  if (!std::all_of(name.data(), last, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  uint64_t n = 0;
  auto [p, err] = std::from_chars(name.data(), last, n);
  if (err != std::errc() || p != last || n == 0 || n > uint64_t(kLastDrawingNumber)) return std::nullopt;
  // Only the name the studio gives the number: "7.png" and "00007.png" are not ours.
  if (drawingName(DrawingNumber(n)) != name) return std::nullopt;
  return DrawingNumber(n);
}

std::optional<std::vector<DrawingNumber>> listDrawings(const std::string& dir, std::string* why) {
  namespace fs = std::filesystem;
  std::vector<DrawingNumber> numbers;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec == std::errc::no_such_file_or_directory) return numbers;  // nothing kept yet
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
    if (std::optional<DrawingNumber> n = drawingNumberOf(it->path().filename().string()))
      numbers.push_back(*n);
  // A listing cut short would give a number already taken.
  if (ec) {
    if (why) *why = ec.message();
    return std::nullopt;
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::optional<DrawingNumber> nextDrawingNumber(const std::string& dir, std::string* why) {
  std::optional<std::vector<DrawingNumber>> numbers = listDrawings(dir, why);
  if (!numbers) return std::nullopt;
  if (numbers->empty()) return 1;
  if (numbers->back() >= kLastDrawingNumber) {
    if (why) *why = "every drawing number is taken";
    return std::nullopt;
  }
  return numbers->back() + 1;
}

std::string drawingName(DrawingNumber number) {
  char name[32];
  std::snprintf(name, sizeof name, "%04" PRId64 ".png", number);
  return name;
}

std::string claimDrawing(const std::string& dir, const std::string& temp, DrawingNumber first,
                         std::string& why) {
  DrawingNumber n = std::max<DrawingNumber>(first, 1);
  for (int tries = 0; tries < kClaimTries && n <= kLastDrawingNumber; ++tries, ++n) {
    std::string path = dir + "/" + drawingName(n);
    switch (gw::FileUtils::claimName(temp, path, why)) {
      case gw::FileUtils::Claim::kClaimed:
        return path;
      case gw::FileUtils::Claim::kTaken:
        continue;  // another game kept one meanwhile: the next number
      case gw::FileUtils::Claim::kFailed:
        return {};
    }
  }
  why = n > kLastDrawingNumber ? "every drawing number is taken" : "every number tried was taken";
  return {};
}

}  // namespace studio
