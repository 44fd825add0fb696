// The audio log: one line per audio call, in call order, written at once so a
// crash keeps everything before it. Lines: "play FILE loop=0|1 id=N",
// "pause N", "resume N", "stop N", "pauseAll", "resumeAll", "stopAll",
// "effectsVolume V", "music FILE loop=0|1", "musicPause", "musicResume",
// "musicStop", "musicVolume V" (V as the caller passed it, printed with %g).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace gw {

class AudioLog {
 public:
  /// Starts writing to the file at path (truncated); false (and no log) if it cannot be opened.
  bool open(const std::string& path);
  /// Stops writing.
  void close() { file_.reset(); }
  bool isOpen() const { return file_ != nullptr; }
  /// Writes one printf-style line (no-op when closed).
  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace gw
