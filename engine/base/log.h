// The platform log: one message per line to stderr and, optionally, a file.
// Error-level lines begin "ERROR: ". Tests capture lines with LogCapture.
#pragma once

#include <string>
#include <vector>

namespace gw {

/// Writes one printf-style line at info level.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one printf-style line at error level ("ERROR: " prefix).
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Also writes every line to the file at path (appending); false if it cannot be opened.
bool setLogFile(const std::string& path);
/// Stops writing to stderr (the file and captures still get lines).
void setLogQuiet(bool quiet);

/// While alive, records every line written (with its "ERROR: " prefix).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  /// Whether some line contains the text.
  bool contains(const std::string& text) const;
  /// How many lines contain the text.
  int count(const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  friend void writeLine(const std::string& line);
  std::vector<std::string> lines_;
  LogCapture* outer_;
};

/// While alive, the lines this thread writes are kept here instead of written anywhere (for work off the
/// frame thread: the frame thread writes them later with writeLines). Nests; other threads are not affected.
class LogDivert {
 public:
  LogDivert();
  ~LogDivert();
  LogDivert(const LogDivert&) = delete;
  LogDivert& operator=(const LogDivert&) = delete;
  /// The lines kept so far (taken: the divert starts empty again).
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  friend void writeLine(const std::string& line);
  std::vector<std::string> lines_;
  LogDivert* outer_;
};

/// Writes lines kept by a LogDivert, each as it was written.
void writeLines(const std::vector<std::string>& lines);

}  // namespace gw
