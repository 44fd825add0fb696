// PictureWriter: writes pictures as PNG files on a thread of its own, so the
// frame that asks never waits for the encoder. Each file is still written to a
// temporary name and renamed into place (writePng). Reading a file that is
// being written waits for it (wait(path)); error lines of a write are logged
// on the frame thread (reportFinished, wait). Writes can be held back for a
// few frames (holdFor), so a room's first frames share the cores with no
// encoder, and encode in short bursts (WorkPacer) unless waited for. The
// destructor finishes every queued write.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/work_pacer.h"
#include "engine/render/image.h"

namespace gw {

class PictureWriter {
 public:
  PictureWriter() = default;
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  /// Queues the picture (straight or premultiplied RGBA) to be written as a PNG at path, packed as asked.
  /// Writes run one at a time, in the order asked. What can be told now is checked now: false + error line
  /// when there is no picture, the path is a folder, or its folder is missing or not writable; a later
  /// failure (a full disk) is logged when it happens.
  bool write(std::string path, Image picture, PngPacking packing = PngPacking::kSmall);
  /// Whether path can be written as far as can be told now (not a folder, its folder writable); false + error
  /// line when not.
  bool canWrite(const std::string& path) const;
  /// Blocks until the queued writes of path are done (every write when path is empty), then logs their error
  /// lines.
  void wait(const std::string& path = {});
  /// Writes queued now or in the next `frames` frames start once that many frames have been drawn (counted
  /// by frameDrawn); waiting for a write (wait) starts them at once.
  void holdFor(unsigned frames);
  /// A frame has been drawn: one frame less to hold writes for.
  void frameDrawn();
  /// Logs the error lines of writes finished since the last call; returns at once.
  void reportFinished();
  /// Whether a write is queued or running.
  bool busy() const;
  /// Whether a write of path is queued or running.
  bool busyWith(const std::string& path) const;
  /// Whether the last finished write of path succeeded (false while one is queued or when none was asked).
  bool succeeded(const std::string& path) const;

 private:
  struct Job {
    std::string path;
    Image picture;
    PngPacking packing = PngPacking::kSmall;
  };
  void run();
  /// Writes one job; lock is held on entry and exit, released while writing.
  void writeOne(Job job, std::unique_lock<std::mutex>& lock);
  bool pendingFor(const std::string& path) const;  // lock held

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::string running_;         // path being written ("" when none)
  WorkPacer* pacer_ = nullptr;  // the running write's: writes rest between bursts unless waited for
  unsigned waiting_ = 0;        // threads in wait(): writes run without rests
  bool writing_ = false;
  bool stop_ = false;
  unsigned held_frames_ = 0;        // frames writes still wait for (holdFor)
  std::vector<std::string> lines_;  // error lines not yet logged
  std::vector<std::pair<std::string, bool>> results_;
  std::thread thread_;
};

}  // namespace gw
