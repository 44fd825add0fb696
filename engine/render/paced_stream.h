// PacedStream: a stdio stream over bytes in memory (reading) or into a
// vector (writing) whose every read or write steps a WorkPacer, so a
// library that reads or writes through stdio (libpng's simple API) works in
// the pacer's bursts. Without a pacer, or where stdio cannot be given our
// own functions, file() is null and the caller uses its in-memory path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/base/work_pacer.h"

namespace gw {

class PacedStream {
 public:
  /// A stream reading the size bytes at data (which outlive it).
  PacedStream(const uint8_t* data, size_t size, WorkPacer* pacer);
  /// A stream appending what is written to out (which outlives it).
  PacedStream(std::vector<uint8_t>& out, WorkPacer* pacer);
  ~PacedStream();
  PacedStream(const PacedStream&) = delete;
  PacedStream& operator=(const PacedStream&) = delete;

  /// The stream, or null (no pacer, or no such streams here).
  FILE* file() const { return file_; }
  /// Flushes what was written into out; false when the stream failed.
  bool flush();

  /// What the stream reads or writes (for its stdio functions).
  struct Source {
    const uint8_t* data = nullptr;
    size_t size = 0, at = 0;
    std::vector<uint8_t>* out = nullptr;
    WorkPacer* pacer = nullptr;
  };

 private:
  Source source_;
  FILE* file_ = nullptr;
};

}  // namespace gw
