/*
 * Decodes loads on one set of worker threads, and reads and decodes prefetched files on another. A
 * job waits in queue_ or prefetches_ until run() takes it, or until wait() does so on the calling
 * thread; work() then carries it through readFile(), for prefetches, and decode(). mutex_ is
 * released during reading and decoding, so the job's results may be used by others only once read
 * or done has been seen set under it.
 */
#include "engine/render/picture_decoder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/platform/file_utils.h"

namespace gw {

namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

FileStamp stampOfStat(const struct stat& st) {
  // Seconds and nanoseconds become one number: 5 s and 20 ns give 5000000020, so two writes within
  // the same second can still differ.
  return {st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return stampOfStat(st);
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, FileStamp* stamp, std::string* why) {
  struct stat st {};
  std::string reason;
  bool ok = FileUtils::readFile(path, kMaxImageFileBytes, bytes, reason, &st);
  if (ok && stamp) *stamp = stampOfStat(st);
  if (!ok && why) *why = reason;
  return ok;
}

bool PixelBudget::take(size_t bytes) {
  size_t left = left_.load();
  do {
    // A failed exchange reloads left, so the test runs again on the current value and the count
    // cannot wrap below zero. With 100 left, two simultaneous takes of 60 leave one successful and
    // the other refused at 40.
    if (left < bytes) return false;
  } while (!left_.compare_exchange_weak(left, left - bytes));
  return true;
}

PictureDecoder::Job::~Job() {
  // budget_ is set only when a share was taken, and the shared pointer keeps the budget alive for
  // jobs that outlive the decoder.
  if (budget_) budget_->give(taken_);
}

bool isWholePng(const uint8_t* data, size_t size, int* width, int* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  bool header = false, image_data = false;
  // Each chunk has 12 bytes around its data: length, type and checksum. The condition also keeps
  // size - at - 12 below from wrapping.
  for (size_t at = 8; at + 12 <= size;) {
    uint32_t length = be32(data + at);
    if (length > 0x7fffffffu || size - at - 12 < length) return false;
    const uint8_t* type = data + at + 4;
    // The checksum covers the type and the data but not the length field, hence length + 4.
    uLong crc = crc32(0, type, uInt(length + 4));
    if (crc != be32(type + 4 + length)) return false;
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      uint32_t w = be32(type + 4), h = be32(type + 8);
      if (w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide)) return false;
      if (int64_t(w) * int64_t(h) > kMaxImagePixels)
        return false;  // refused the synchronous way, with its line
      *width = int(w);
      *height = int(h);
      header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      image_data = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return image_data;
    }
    // The 13-byte IHDR at 8 leads to the next chunk at 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  return false;  // no IEND: cut short
}

PictureDecoder::PictureDecoder(int threads, size_t prefetch_bytes)
    : threads_(std::max(threads, 0)), budget_(std::make_shared<PixelBudget>(prefetch_bytes)) {}

PictureDecoder::~PictureDecoder() {
  {
    // Setting stop_ under the lock keeps a worker from missing it between testing its condition
    // and falling asleep. The lock is released before the joins because running workers need it to
    // finish.
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
    prefetches_.clear();
  }
  wake_.notify_all();
  wake_prefetchers_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  for (std::thread& worker : prefetchers_) worker.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::start(std::string name, std::vector<uint8_t> bytes) {
  auto job = std::make_shared<Job>();
  job->name = std::move(name);
  job->bytes = std::move(bytes);
  if (threads_ == 0) {
    std::unique_lock lock(mutex_);
    work(*job, lock);
    return job;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
    startWorker();
  }
  wake_.notify_one();
  return job;
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::prefetch(std::string path) {
  if (threads_ == 0) return nullptr;
  auto job = std::make_shared<Job>();
  job->name = path;
  job->path = std::move(path);
  {
    std::lock_guard lock(mutex_);
    prefetches_.push_back(job);
    // At least one prefetcher is allowed: threads_ of 1 gives 1, and 5 gives 2. A new one starts
    // only while more prefetches are queued than prefetchers exist.
    if (int(prefetchers_.size()) < std::max(1, threads_ / 2) && prefetchers_.size() < prefetches_.size())
      prefetchers_.emplace_back([this] { run(true); });
  }
  wake_prefetchers_.notify_one();
  return job;
}

void PictureDecoder::startWorker() {
  if (int(workers_.size()) < threads_ && workers_.size() < queue_.size())
    workers_.emplace_back([this] { run(false); });
}

// Only for jobs from prefetch(): read is never set on one from start(), and the wait would not
// end. After false the job is in no queue and will not become done, so it must not be waited for.
bool PictureDecoder::claim(Job& job) {
  std::unique_lock lock(mutex_);
  auto queued =
      std::find_if(prefetches_.begin(), prefetches_.end(), [&](const auto& j) { return j.get() == &job; });
  if (queued != prefetches_.end()) {
    prefetches_.erase(queued);
    return false;
  }
  finished_.wait(lock, [&] { return job.read; });
  return true;
}

void PictureDecoder::drop(const Job& job) {
  std::lock_guard lock(mutex_);
  std::erase_if(prefetches_, [&](const auto& j) { return j.get() == &job; });
}

void PictureDecoder::waitForPrefetches() {
  std::unique_lock lock(mutex_);
  // prefetching_ covers the jobs that prefetchers have already taken off the queue.
  finished_.wait(lock, [&] { return prefetches_.empty() && prefetching_ == 0; });
}

size_t PictureDecoder::decodeCount() const {
  std::lock_guard lock(mutex_);
  return decoded_;
}

bool PictureDecoder::isDone(const Job& job) const {
  std::lock_guard lock(mutex_);
  return job.done;
}

void PictureDecoder::wait(Job& job) {
  std::unique_lock lock(mutex_);
  if (job.done) return;
  job.pacer_.hurry();  // a prefetch's rests would be this thread's wait
  for (auto* queue : {&queue_, &prefetches_}) {
    auto queued = std::find_if(queue->begin(), queue->end(), [&](const auto& j) { return j.get() == &job; });
    if (queued == queue->end()) continue;
    // Nobody took it yet: this thread decodes it rather than waiting its turn.
    std::shared_ptr<Job> keep = *queued;
    queue->erase(queued);
    // For a prefetch this reads the file on the calling thread too.
    work(job, lock);
    return;
  }
  finished_.wait(lock, [&] { return job.done; });
}

void PictureDecoder::readFile(Job& job, std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  std::vector<uint8_t> bytes;
  FileStamp stamp;
  int w = 0, h = 0;
  bool whole = false;
  try {
    whole = readWholeFile(job.path, bytes, &stamp) && isWholePng(bytes.data(), bytes.size(), &w, &h);
  } catch (const std::bad_alloc&) {
    bytes = {};  // the load reads it again and says why
  }
  // Four bytes per pixel: 1000 by 500 needs 2,000,000. The share is taken before decoding, and
  // only for a file that passed the check.
  size_t need = size_t(w) * size_t(h) * 4;
  bool fits = whole && budget_->take(need);
  lock.lock();
  job.stamp = stamp;
  job.width = w;
  job.height = h;
  job.usable = fits;
  if (fits) {
    job.bytes = std::move(bytes);
    job.budget_ = budget_;
    job.taken_ = need;
  }
  job.read = true;
  // claim(), wait() and waitForPrefetches() share finished_ with different conditions, so all
  // waiters must wake and test their own.
  finished_.notify_all();
}

void PictureDecoder::work(Job& job, std::unique_lock<std::mutex>& lock) {
  if (!job.path.empty()) readFile(job, lock);
  // An unusable prefetch skips decoding and is marked done with no pixels and no lines.
  if (job.path.empty() || job.usable) {
    lock.unlock();
    // Running out of memory on a worker costs this picture (the load then logs why), never the game.
    try {
      decode(job);
    } catch (const std::bad_alloc&) {
      job.pixels = {};
      job.bands.clear();
      job.opaque = {};
      job.lines.push_back("ERROR: cannot load image " + job.name + ": out of memory");
      job.bytes = {};
    }
    lock.lock();
    // Failed decodes count as well.
    ++decoded_;
  }
  job.done = true;
  finished_.notify_all();
}

void PictureDecoder::decode(Job& job) {
  LogDivert divert;
  // A prefetch takes a core in bursts: the frames meanwhile keep theirs (see WorkPacer).
  job.pixels = decodeImage(job.bytes.data(), job.bytes.size(), job.name, ImageFormats::kPng,
                           job.path.empty() ? nullptr : &job.pacer_);
  if (!job.pixels.empty()) {
    // Must come before findOpaqueBands, which treats a pixel as clear only when all four bytes are
    // 0: colour left under alpha 0 would otherwise count as visible.
    premultiplyAlpha(job.pixels);
    job.bands = findOpaqueBands(job.pixels);
    job.opaque = findOpaqueInterior(job.pixels);
  }
  job.lines = divert.take();
  job.bytes = {};
}

void PictureDecoder::run(bool prefetcher) {
  nameThisThread(prefetcher ? "gw-prefetch" : "gw-decode");
  // Prefetches share the cores evenly: the room after a pick must be ready within its leaving animation.
  if (prefetcher) scheduleBehindTheFrame(0);
  std::deque<std::shared_ptr<Job>>& queue = prefetcher ? prefetches_ : queue_;
  std::condition_variable& wake = prefetcher ? wake_prefetchers_ : wake_;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake.wait(lock, [&] { return stop_ || !queue.empty(); });
    if (stop_) return;
    // The worker's own reference keeps the job alive even if the caller lets go of it during
    // decoding.
    std::shared_ptr<Job> job = std::move(queue.front());
    queue.pop_front();
    if (prefetcher) ++prefetching_;
    work(*job, lock);
    if (prefetcher) {
      // The lock has been held since work() set done, so a thread that sees done also sees the
      // lowered count.
      --prefetching_;
      finished_.notify_all();
    }
  }
}

}  // namespace gw
