// PictureDecoder: decodes picture files on worker threads while the frame
// thread goes on, so building a scene does not wait for PNG inflation. The
// decoded pixels come back premultiplied with their opaque bands; error lines
// of a decode are kept for the frame thread to log. Uploading to the device
// stays with the frame thread (TextureCache).
//
// Prefetches are files read and decoded ahead of any use, on threads of
// their own at a lower priority (loads never queue behind them, frames are
// not slowed by them), within a bounded amount of pixel memory.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/work_pacer.h"
#include "engine/render/image.h"
#include "engine/render/opaque_bands.h"
#include "engine/render/opaque_interior.h"

namespace gw {

/// Whether the bytes are a PNG whose chunks are all there and intact (signature, IHDR first with a size
/// within kMaxImageSide, image data, every checksum right, IEND last); its size then goes to width and
/// height. A file that passes decodes except for a damaged compressed stream whose checksums were made to
/// match.
bool isWholePng(const uint8_t* data, size_t size, int* width, int* height);

/// Which file a path named when it was looked at: a file replaced since (written anew and renamed into
/// place, or touched) compares unequal.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
/// The stamp of the file at path (size -1 when there is none).
FileStamp stampOf(const std::string& path);
/// Reads the whole picture file at path into bytes (FileUtils::readFile: never blocks, at most
/// kMaxImageFileBytes, refused unread when larger), with the stamp of what was read when asked (one open
/// file, so both are of the same file). False + why (when given) when it is missing, unreadable, too large
/// or no regular file.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, FileStamp* stamp = nullptr,
                   std::string* why = nullptr);

/// Bytes of decoded pixels that prefetches may hold at once. Each prefetch takes its share before it
/// decodes and gives it back when its pixels go.
class PixelBudget {
 public:
  explicit PixelBudget(size_t bytes) : left_(bytes) {}
  /// Takes bytes; false (nothing taken) when fewer are left.
  bool take(size_t bytes);
  void give(size_t bytes) { left_.fetch_add(bytes); }
  size_t left() const { return left_.load(); }

 private:
  std::atomic<size_t> left_;
};

class PictureDecoder {
 public:
  /// One file to decode.
  struct Job {
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job();

    std::string name;  // the file named in error lines
    std::vector<uint8_t> bytes;
    // A prefetch: the worker reads the file at `path` itself, first. Once `read` (then these do not change):
    std::string path;
    bool read = false;    // guarded by the decoder's lock
    bool usable = false;  // a whole PNG that fit the budget: it is decoded (else: nothing, no lines)
    int width = 0, height = 0;
    FileStamp stamp;  // the file that was read
    // Filled by a worker:
    Image pixels;  // premultiplied; empty when decoding failed
    std::vector<OpaqueBand> bands;
    OpaqueRect opaque;               // the opaque interior
    std::vector<std::string> lines;  // error lines to log on the frame thread
    bool done = false;               // guarded by the decoder's lock

   private:
    friend class PictureDecoder;
    std::shared_ptr<PixelBudget> budget_;  // what the pixels were taken from (prefetches)
    size_t taken_ = 0;
    WorkPacer pacer_;  // a prefetch decodes in bursts until it is waited for
  };

  /// Decodes on up to `threads` workers and prefetches on up to half as many more (all started on first
  /// use); 0 decodes in start() on the calling thread and prefetches nothing. Prefetched pixels held at once
  /// stay within prefetch_bytes.
  explicit PictureDecoder(int threads, size_t prefetch_bytes = 0);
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

  /// Whether prefetch() does anything.
  bool hasWorkers() const { return threads_ > 0; }
  /// Queues the file at path to be read and decoded once no load waits; null when this decoder has no
  /// workers. A file that is missing, not a whole PNG or over the budget is only read (usable false).
  std::shared_ptr<Job> prefetch(std::string path);
  /// Takes a prefetch for use: blocks while a worker reads its file, then true. False when no worker has
  /// started it (it is dropped from the queue: reading it now gains nothing).
  bool claim(Job& job);
  /// Drops a prefetch nobody wants from the queue (one being decoded finishes unseen).
  void drop(const Job& job);
  /// Blocks until every prefetch queued or running is done.
  void waitForPrefetches();
  /// Pictures decoded so far (loads and prefetches).
  size_t decodeCount() const;
  /// Bytes of pixels prefetches may still take.
  size_t prefetchBytesLeft() const { return budget_->left(); }

 private:
  static void decode(Job& job);
  /// Reads a prefetch's file and takes its share of the budget; lock is held on entry and exit.
  void readFile(Job& job, std::unique_lock<std::mutex>& lock);
  /// Reads (a prefetch) and decodes the job, then marks it done; lock is held on entry and exit.
  void work(Job& job, std::unique_lock<std::mutex>& lock);
  void startWorker();  // lock held
  /// A worker's loop: loads, or prefetches for a prefetcher.
  void run(bool prefetcher);

  const int threads_;
  std::shared_ptr<PixelBudget> budget_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, wake_prefetchers_, finished_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::deque<std::shared_ptr<Job>> prefetches_;
  int prefetching_ = 0;  // prefetches being read or decoded
  size_t decoded_ = 0;
  std::vector<std::thread> workers_;
  std::vector<std::thread> prefetchers_;  // threads of their own, so loads never queue behind a prefetch
  bool stop_ = false;
};

}  // namespace gw
