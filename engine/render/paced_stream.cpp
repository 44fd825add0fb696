/*
 * Presents a memory block or a vector as a stdio stream through fopencookie, stepping the pacer
 * before each transfer. The cookie is the address of source_, so a stream stays tied to the object
 * that opened it.
 */
#include "engine/render/paced_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gw {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

ssize_t readPaced(void* cookie, char* buffer, size_t size) {
  auto* source = static_cast<PacedStream::Source*>(cookie);
  source->pacer->step();
  // At the end of the data n becomes 0, which stdio takes as end of file.
  size_t n = std::min(size, source->size - source->at);
  std::memcpy(buffer, source->data + source->at, n);
  source->at += n;
  return ssize_t(n);
}

ssize_t writePaced(void* cookie, const char* buffer, size_t size) {
  auto* source = static_cast<PacedStream::Source*>(cookie);
  source->pacer->step();
  try {
    source->out->insert(source->out->end(), buffer, buffer + size);
  } catch (const std::bad_alloc&) {
    return -1;  // the stream fails, and with it the encoding
  }
  return ssize_t(size);
}

}  // namespace
#endif

PacedStream::PacedStream(const uint8_t* data, size_t size, WorkPacer* pacer) {
  source_.data = data;
  source_.size = size;
  source_.pacer = pacer;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (pacer) file_ = fopencookie(&source_, "rb", {readPaced, nullptr, nullptr, nullptr});
#endif
}

PacedStream::PacedStream(std::vector<uint8_t>& out, WorkPacer* pacer) {
  source_.out = &out;
  source_.pacer = pacer;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (pacer) file_ = fopencookie(&source_, "wb", {nullptr, writePaced, nullptr, nullptr});
#endif
}

PacedStream::~PacedStream() {
  // Closing writes out what stdio still buffers, so out must still exist here.
  if (file_) std::fclose(file_);
}

bool PacedStream::flush() {
  // ferror also catches a write that failed before this flush.
  return file_ && std::fflush(file_) == 0 && !std::ferror(file_);
}

}  // namespace gw
