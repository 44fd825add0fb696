/*
 * Formats each line straight into a stdio file, and does nothing while none is open.
 */
#include "engine/audio/audio_log.h"

#include <cstdarg>

#include "engine/base/log.h"

namespace gw {

bool AudioLog::open(const std::string& path) {
  // The old file closes only after fopen returns, and closes even if that fails.
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) logError("cannot write the audio log %s", path.c_str());
  return file_ != nullptr;
}

void AudioLog::line(const char* format, ...) {
  if (!file_) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file_.get(), format, args);
  va_end(args);
  std::fputc('\n', file_.get());
  std::fflush(file_.get());
}

}  // namespace gw
