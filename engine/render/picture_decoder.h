// PictureDecoder: decodes picture files on worker threads while the frame
// thread goes on, so building a scene does not wait for PNG inflation. The
// decoded pixels come back premultiplied with their opaque bands; error lines
// of a decode are kept for the frame thread to log. Uploading to the device
// stays with the frame thread (TextureCache).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/opaque_bands.h"

namespace gw {

/// Whether the bytes are a PNG whose chunks are all there and intact (signature, IHDR first with a size
/// within kMaxImageSide, image data, every checksum right, IEND last); its size then goes to width and
/// height. A file that passes decodes except for a damaged compressed stream whose checksums were made to
/// match.
bool isWholePng(const uint8_t* data, size_t size, int* width, int* height);

class PictureDecoder {
 public:
  /// One file to decode.
  struct Job {
    std::string name;  // the file named in error lines
    std::vector<uint8_t> bytes;
    // Filled by a worker:
    Image pixels;  // premultiplied; empty when decoding failed
    std::vector<OpaqueBand> bands;
    std::vector<std::string> lines;  // error lines to log on the frame thread
    bool done = false;               // guarded by the decoder's lock
  };

  /// Decodes on up to `threads` workers (started on first use); 0 decodes in start() on the calling thread.
  explicit PictureDecoder(int threads);
  /// Stops the workers: jobs not started are dropped, running ones finish.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// Queues the bytes of a file for decoding.
  std::shared_ptr<Job> start(std::string name, std::vector<uint8_t> bytes);
  /// Whether the job is decoded.
  bool isDone(const Job& job) const;
  /// Blocks until the job is decoded (decoding it on this thread when no worker has taken it yet).
  void wait(Job& job);

 private:
  static void decode(Job& job);
  void run();

  const int threads_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::thread> workers_;
  bool stop_ = false;
};

}  // namespace gw
