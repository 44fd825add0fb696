#include "scenes/studio/drawing_preparer.h"

#include <chrono>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "engine/base/threads.h"

namespace studio {

namespace {

/// Encoded as a kept drawing is (see Design::keepDrawing); a failure leaves the encoding to the keeping,
/// which reports it.
std::vector<uint8_t> encodeBehindTheFrame(const gw::Image& pixels) {
  gw::lowerThisThreadsPriority();
  std::string why;
  try {
    return gw::encodePng(pixels, gw::PngPacking::kSmall, why);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

bool DrawingPreparer::prepares() {
  return gw::kCanStartThreads;
}

DrawingPreparer::~DrawingPreparer() {
  if (bytes_.valid()) bytes_.wait();
}

bool DrawingPreparer::busy() const {
  return bytes_.valid() && bytes_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void DrawingPreparer::prepare(uint64_t state, gw::Image pixels) {
  if (!prepares()) return;
  if (bytes_.valid()) bytes_.wait();  // one encoding at a time
  held_ = false;
  try {
    bytes_ =
        std::async(std::launch::async, [pixels = std::move(pixels)] { return encodeBehindTheFrame(pixels); });
  } catch (const std::system_error&) {
    return;  // no thread: the keeping encodes
  }
  state_ = state;
  held_ = true;
}

std::vector<uint8_t> DrawingPreparer::take(uint64_t state) {
  const bool mine = holds(state);
  held_ = false;
  // Another state's encoding is not waited for here (it ends on its own, or the preparer waits as it goes).
  if (!mine || !bytes_.valid()) return {};
  return bytes_.get();
}

}  // namespace studio
