/*
 * One thread drains a queue guarded by mutex_. write() checks a job, queues it and starts the
 * thread on first use; run() takes jobs from the front and hands each to writeOne(), which gives
 * up the lock while encoding, so callers can queue and ask meanwhile. The result and log lines go
 * back under the same lock before done_ wakes wait(). Where threads cannot be started, write()
 * encodes in the caller instead.
 */
#include "engine/render/picture_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/threads.h"

namespace gw {

// Stopping overrides a hold: run() wakes on stop_ even with held_frames_ above 0 and returns only
// once queue_ is empty. After the join no writer touches lines_, so it is read without the lock.
PictureWriter::~PictureWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    if (pacer_) pacer_->hurry();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  writeLines(lines_);
}

bool PictureWriter::write(std::string path, Image picture, PngPacking packing) {
  // Multiplying as size_t keeps large sizes from overflowing int. A 2x2 picture needs at least 16
  // bytes.
  if (picture.empty() || picture.rgba.size() < size_t(picture.width) * size_t(picture.height) * 4) {
    logError("cannot write %s: no picture", path.c_str());
    return false;
  }
  if (!canWrite(path)) return false;
  if (!kCanStartThreads) {
    std::unique_lock lock(mutex_);
    writeOne({std::move(path), std::move(picture), packing}, lock);
    return true;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(path), std::move(picture), packing});
    // The new thread blocks on mutex_ in run() until this scope ends, so it finds the job already
    // queued.
    if (!thread_.joinable())
      thread_ = std::thread([this] {
        nameThisThread("gw-writer");
        scheduleBehindTheFrame(10);
        run();
      });
  }
  wake_.notify_one();
  return true;
}

bool PictureWriter::canWrite(const std::string& path) const {
  std::error_code ec;
  std::filesystem::path target(path);
  if (std::filesystem::is_directory(target, ec)) {
    logError("cannot write %s: %s", path.c_str(), std::strerror(EISDIR));
    return false;
  }
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK) != 0) {
    logError("cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

void PictureWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (!queue_.empty() && held_frames_ == 0); });
    if (queue_.empty()) return;  // stopping with nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writeOne(std::move(job), lock);
  }
}

void PictureWriter::writeOne(Job job, std::unique_lock<std::mutex>& lock) {
  running_ = job.path;
  writing_ = true;
  WorkPacer pacer;
  if (waiting_ > 0 || stop_) pacer.hurry();
  // The pacer lives on this stack, so pacer_ is set and cleared under mutex_, and others call
  // hurry() only while holding it.
  pacer_ = &pacer;
  lock.unlock();
  LogDivert divert;
  bool ok = writePng(job.path, job.picture, job.packing, &pacer);
  std::vector<std::string> lines = divert.take();
  lock.lock();
  pacer_ = nullptr;
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  // One entry per path: writing a path again replaces its result.
  auto it =
      std::find_if(results_.begin(), results_.end(), [&](const auto& r) { return r.first == job.path; });
  if (it == results_.end())
    results_.emplace_back(job.path, ok);
  else
    it->second = ok;
  writing_ = false;
  running_.clear();
  done_.notify_all();
}

bool PictureWriter::pendingFor(const std::string& path) const {
  if (path.empty()) return writing_ || !queue_.empty();
  if (writing_ && running_ == path) return true;
  return std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
}

void PictureWriter::holdFor(unsigned frames) {
  std::lock_guard lock(mutex_);
  held_frames_ = std::max(held_frames_, frames);
}

void PictureWriter::frameDrawn() {
  {
    std::lock_guard lock(mutex_);
    // After holdFor(3) the third call reaches 0 and wakes the writer. Testing for 0 first keeps
    // the unsigned count from wrapping.
    if (held_frames_ == 0 || --held_frames_ > 0) return;
  }
  wake_.notify_one();
}

void PictureWriter::wait(const std::string& path) {
  std::vector<std::string> lines;
  {
    std::unique_lock lock(mutex_);
    if (std::exchange(held_frames_, 0) > 0) wake_.notify_one();
    if (pacer_) pacer_->hurry();  // the writes' rests would be this thread's wait
    // hurry() above reaches only the running write; waiting_ makes writeOne() hurry those started
    // while this thread waits.
    ++waiting_;
    done_.wait(lock, [&] { return !pendingFor(path); });
    --waiting_;
    lines.swap(lines_);
  }
  writeLines(lines);
}

void PictureWriter::reportFinished() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    lines.swap(lines_);
  }
  writeLines(lines);
}

bool PictureWriter::busy() const {
  std::lock_guard lock(mutex_);
  return pendingFor({});
}

bool PictureWriter::busyWith(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // pendingFor() takes an empty path to mean any write, hence the check.
  return !path.empty() && pendingFor(path);
}

bool PictureWriter::succeeded(const std::string& path) const {
  std::lock_guard lock(mutex_);
  if (pendingFor(path)) return false;
  auto it = std::find_if(results_.begin(), results_.end(), [&](const auto& r) { return r.first == path; });
  return it != results_.end() && it->second;
}

}  // namespace gw
