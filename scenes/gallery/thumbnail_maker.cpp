/*
 * Turns drawing files into small pictures on a pool of workers. A request moves from queue_
 * through working_ to made_, and its number stays in asked_ all the way until takeMade hands the
 * result over. mutex_ guards these, but is released while a picture is made, so the frame thread
 * can go on asking and taking. wake_ tells workers of new requests or the end; idle_ tells waiting
 * callers that a picture is finished. With no workers the caller does the work itself inside
 * takeMade or waitFor.
 */
#include "scenes/gallery/thumbnail_maker.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/render/picture_decoder.h"
#include "scenes/gallery/drawing_list.h"

namespace gallery {

// Each output pixel covers a box of whole source pixels. From 768 to 174 wide the first boxes are
// 0-3, 4-7 and 8-12, so widths of 4 and 5 mix and no source pixel is missed or counted twice. When
// enlarging, a box is at least one pixel, which avoids a division by zero.
gw::Image boxResize(const gw::Image& source, int width, int height) {
  gw::Image out;
  if (source.empty() || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.premultiplied = source.premultiplied;
  out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
  for (int oy = 0; oy < height; ++oy) {
    const int y0 = int(int64_t(oy) * source.height / height);
    const int y1 = std::max(y0 + 1, int(int64_t(oy + 1) * source.height / height));
    for (int ox = 0; ox < width; ++ox) {
      const int x0 = int(int64_t(ox) * source.width / width);
      const int x1 = std::max(x0 + 1, int(int64_t(ox + 1) * source.width / width));
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const uint8_t* p = &source.rgba[(size_t(y) * source.width + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4)
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
      }
      const uint32_t n = uint32_t(y1 - y0) * uint32_t(x1 - x0);
      uint8_t* q = &out.rgba[(size_t(oy) * width + ox) * 4];
      // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives 3, not
      // 2.
      for (int c = 0; c < 4; ++c) q[c] = uint8_t((sum[c] + n / 2) / n);
    }
  }
  return out;
}

// Uses no members, so it can run without the lock. Each failure returns with empty pixels and the
// reason in problem, which is how the receiver tells it from a picture. The tests on completeness
// and size come before the costly decoding.
ThumbnailMaker::Thumbnail ThumbnailMaker::make(studio::DrawingNumber number, const std::string& path,
                                               int width, int height, gw::Size window) {
  Thumbnail t;
  t.number = number;
  std::vector<uint8_t> bytes;
  if (!gw::readWholeFile(path, bytes)) {
    t.problem = "cannot be read";
    return t;
  }
  int w = 0, h = 0;
  if (!gw::isWholePng(bytes.data(), bytes.size(), &w, &h)) {
    t.problem = "not a whole PNG picture";
    return t;
  }
  if (!isDrawingSize(w, h, window)) {
    t.problem = std::to_string(w) + "x" + std::to_string(h) + " is no drawing's size";
    return t;
  }
  gw::Image full;
  {
    // The decoder's own line would be a second one for the same file.
    gw::LogDivert quiet;
    full = gw::decodeImage(bytes.data(), bytes.size(), path);
  }
  if (full.empty()) {
    t.problem = "does not decode";
    return t;
  }
  bytes = {};
  // Done before the averaging, so that the colour of transparent pixels does not bleed into the
  // edges.
  gw::premultiplyAlpha(full);
  t.pixels = boxResize(full, width, height);
  return t;
}

ThumbnailMaker::ThumbnailMaker(int width, int height, gw::Size window, int workers)
    : width_(width), height_(height), window_(window) {
  // An empty workers_ is the sign the other methods go by to do the work on the calling thread.
  if (!gw::kCanStartThreads) return;
  for (int i = 0; i < std::max(1, workers); ++i)
    workers_.emplace_back([this] {
      gw::nameThisThread("gw-thumbnail");
      run();
    });
}

// stop_ is set under the lock, so a worker about to sleep cannot miss it. The joins come after the
// lock is released, because a worker needs it to store its last picture and leave.
ThumbnailMaker::~ThumbnailMaker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  idle_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThumbnailMaker::want(studio::DrawingNumber number, const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Also refuses a drawing that is made but not yet taken.
    if (!asked_.insert(number).second) return;
    queue_.push_back({number, path});
  }
  wake_.notify_one();
}

// Forgets the number along with the request; otherwise want would refuse the drawing for good.
void ThumbnailMaker::keepOnly(const std::set<studio::DrawingNumber>& keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(queue_, [&](const Request& r) {
    if (keep.count(r.number)) return false;
    asked_.erase(r.number);
    return true;
  });
}

// The request is moved out and erased before unlocking, as the queue may change meanwhile. The
// erase invalidates the caller's iterators.
void ThumbnailMaker::makeHere(std::deque<Request>::iterator request, std::unique_lock<std::mutex>& lock) {
  Request next = std::move(*request);
  queue_.erase(request);
  lock.unlock();
  Thumbnail t = make(next.number, next.path, width_, height_, window_);
  lock.lock();
  made_.push_back(std::move(t));
}

std::vector<ThumbnailMaker::Thumbnail> ThumbnailMaker::takeMade() {
  std::unique_lock<std::mutex> lock(mutex_);
  // No workers: one a call, here.
  if (workers_.empty() && !queue_.empty()) makeHere(queue_.begin(), lock);
  std::vector<Thumbnail> out = std::move(made_);
  made_.clear();
  // From here the drawing can be asked for again, as it must be once its thumbnail has been
  // dropped.
  for (const Thumbnail& t : out) asked_.erase(t.number);
  // Several workers finish in no fixed order.
  std::sort(out.begin(), out.end(),
            [](const Thumbnail& a, const Thumbnail& b) { return a.number > b.number; });
  return out;
}

// A number that is neither queued nor being made does not hold the caller up.
void ThumbnailMaker::waitFor(const std::set<studio::DrawingNumber>& numbers) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto pending = [&] {
    for (studio::DrawingNumber n : numbers) {
      if (working_.count(n)) return true;
      for (const Request& r : queue_)
        if (r.number == n) return true;
    }
    return false;
  };
  if (workers_.empty()) {
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (!numbers.count(it->number)) {
        ++it;
        continue;
      }
      makeHere(it, lock);
      // makeHere changed the queue, so the search starts over.
      it = queue_.begin();
    }
    return;
  }
  // The ones waited for go first.
  std::stable_partition(queue_.begin(), queue_.end(),
                        [&](const Request& r) { return numbers.count(r.number) > 0; });
  // With 7, 6, 5, 4 queued and 5 and 4 waited for, the queue is now 5, 4, 7, 6. Pictures already
  // being made are finished first.
  idle_.wait(lock, [&] { return stop_ || !pending(); });
}

// Pictures made but not yet taken do not count.
bool ThumbnailMaker::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !working_.empty() || !queue_.empty();
}

void ThumbnailMaker::waitUntilIdle() {
  // Nothing empties the queue in the background here, so waiting would never end.
  if (workers_.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (working_.empty() && queue_.empty()); });
}

// Holds the lock except while making the picture.
void ThumbnailMaker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    // Marked in the same locked stretch as the removal from the queue, so waitFor never finds the
    // number in neither place and returns too early.
    working_.insert(next.number);
    lock.unlock();
    Thumbnail t = make(next.number, next.path, width_, height_, window_);
    lock.lock();
    working_.erase(next.number);
    made_.push_back(std::move(t));
    // Sent after the picture is in made_, so a caller that wakes can take it straight away. All
    // waiters are woken because each tests a condition of its own.
    idle_.notify_all();
  }
}

}  // namespace gallery
