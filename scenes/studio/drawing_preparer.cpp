#include "scenes/studio/drawing_preparer.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "scenes/studio/studio_layout.h"

namespace studio {

namespace {

/// Encoded as a kept drawing is (see Design::keepDrawing) and written beside the drawings. Nothing is
/// logged from here: a failure leaves the writing to the keeping, which reports it. At the frame's own
/// priority: the child may be on the way out, and leaving waits for it.
std::string writeBehindTheFrame(const gw::Image& pixels, const std::string& folder, const std::string& name) {
  gw::LogDivert quiet;
  std::string why;
  try {
    const std::vector<uint8_t> bytes = gw::encodePng(pixels, studio::kDrawingPacking, why);
    if (bytes.empty()) return {};
    return gw::writeBytesTemporary(folder, name, bytes, folder + "/" + name);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

bool DrawingPreparer::prepares() {
  return gw::kCanStartThreads;
}

DrawingPreparer::~DrawingPreparer() {
  held_ = false;
  dropDone();
}

bool DrawingPreparer::busy() const {
  return temp_.valid() && temp_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void DrawingPreparer::dropDone() {
  if (!temp_.valid()) return;
  const std::string temp = temp_.get();
  if (!temp.empty()) std::remove(temp.c_str());
}

void DrawingPreparer::prepare(uint64_t state, gw::Image pixels, std::string folder, std::string name) {
  if (!prepares()) return;
  held_ = false;
  dropDone();  // one at a time
  try {
    temp_ = std::async(std::launch::async,
                       [pixels = std::move(pixels), folder = std::move(folder), name = std::move(name)] {
                         gw::nameThisThread("gw-studio");
                         return writeBehindTheFrame(pixels, folder, name);
                       });
  } catch (const std::system_error&) {
    return;  // no thread: the keeping writes
  }
  state_ = state;
  held_ = true;
}

std::string DrawingPreparer::take(uint64_t state) {
  const bool mine = holds(state);
  held_ = false;
  // Another state's temporary goes once it is written (here or as the preparer goes); not waited for now.
  if (!mine || !temp_.valid()) return {};
  return temp_.get();
}

}  // namespace studio
