// Thumbnails of kept drawings, made off the frame thread: workers read the
// file, check it is a whole PNG of a drawing's size, decode it and box it
// down to the thumbnail's size. The frame thread asks for the ones near the
// view, takes what is made and uploads it; the ones on screen it waits for,
// as the texture cache waits for a picture before it is first drawn. Without
// threads (a browser build without pthreads) one is made on the asking thread
// each time it takes, and those waited for at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/image.h"
#include "scenes/studio/drawing_numbers.h"

namespace gallery {

class ThumbnailMaker {
 public:
  struct Thumbnail {
    studio::DrawingNumber number = 0;
    gw::Image pixels;     // premultiplied, width × height; empty when the file is no usable drawing
    std::string problem;  // why it is not, for the frame thread's one line
  };

  /// Thumbnails of width × height pixels of drawings kept in a window of the size (isDrawingSize), made on
  /// up to `workers` threads.
  ThumbnailMaker(int width, int height, gw::Size window, int workers = 2);
  /// Stops the worker: what is queued is dropped, the thumbnail being made is finished unseen.
  ~ThumbnailMaker();
  ThumbnailMaker(const ThumbnailMaker&) = delete;
  ThumbnailMaker& operator=(const ThumbnailMaker&) = delete;

  /// Queues the drawing unless it is queued or being made already.
  void want(studio::DrawingNumber number, const std::string& path);
  /// Drops the queued drawings whose number is not in keep (the one being made is finished).
  void keepOnly(const std::set<studio::DrawingNumber>& keep);
  /// The thumbnails made since the last call, newest drawing first.
  std::vector<Thumbnail> takeMade();
  /// Blocks until none of the numbers is queued or being made (their thumbnails wait for takeMade).
  void waitFor(const std::set<studio::DrawingNumber>& numbers);
  /// Whether something is queued or being made.
  bool busy() const;
  /// Blocks until nothing is queued or being made (tests, benchmarks).
  void waitUntilIdle();

  /// The thumbnail of the file at path (what the worker does for each).
  static Thumbnail make(studio::DrawingNumber number, const std::string& path, int width, int height,
                        gw::Size window);

 private:
  struct Request {
    studio::DrawingNumber number;
    std::string path;
  };
  void run();
  /// Makes the queued request of the number here and now (no workers); lock is held on entry and exit.
  void makeHere(std::deque<Request>::iterator request, std::unique_lock<std::mutex>& lock);

  const int width_, height_;
  const gw::Size window_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Request> queue_;
  std::set<studio::DrawingNumber> asked_;    // queued, being made or made and not taken
  std::set<studio::DrawingNumber> working_;  // being made
  std::vector<Thumbnail> made_;
  bool stop_ = false;
  std::vector<std::thread> workers_;  // last: they start once the rest is there
};

/// Boxes premultiplied pixels down (or up) to width × height: each output pixel is the mean of the source
/// pixels under it.
gw::Image boxResize(const gw::Image& source, int width, int height);

}  // namespace gallery
