#include "engine/render/picture_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"

namespace gw {

namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

bool isWholePng(const uint8_t* data, size_t size, int* width, int* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  bool header = false, image_data = false;
  for (size_t at = 8; at + 12 <= size;) {
    uint32_t length = be32(data + at);
    if (length > 0x7fffffffu || size - at - 12 < length) return false;
    const uint8_t* type = data + at + 4;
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
    at += 12 + length;
  }
  return false;  // no IEND: cut short
}

PictureDecoder::PictureDecoder(int threads) : threads_(std::max(threads, 0)) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::start(std::string name, std::vector<uint8_t> bytes) {
  auto job = std::make_shared<Job>();
  job->name = std::move(name);
  job->bytes = std::move(bytes);
  if (threads_ == 0) {
    decode(*job);
    job->done = true;
    return job;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
    if (int(workers_.size()) < threads_ && workers_.size() < queue_.size())
      workers_.emplace_back([this] { run(); });
  }
  wake_.notify_one();
  return job;
}

bool PictureDecoder::isDone(const Job& job) const {
  std::lock_guard lock(mutex_);
  return job.done;
}

void PictureDecoder::wait(Job& job) {
  std::unique_lock lock(mutex_);
  if (job.done) return;
  auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const auto& j) { return j.get() == &job; });
  if (queued != queue_.end()) {
    // Nobody took it yet: this thread decodes it rather than waiting its turn.
    std::shared_ptr<Job> keep = *queued;
    queue_.erase(queued);
    lock.unlock();
    decode(job);
    lock.lock();
    job.done = true;
    return;
  }
  finished_.wait(lock, [&] { return job.done; });
}

void PictureDecoder::decode(Job& job) {
  LogDivert divert;
  job.pixels = decodeImage(job.bytes.data(), job.bytes.size(), job.name);
  if (!job.pixels.empty()) {
    premultiplyAlpha(job.pixels);
    job.bands = findOpaqueBands(job.pixels);
  }
  job.lines = divert.take();
  job.bytes = {};
}

void PictureDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    decode(*job);
    lock.lock();
    job->done = true;
    finished_.notify_all();
  }
}

}  // namespace gw
