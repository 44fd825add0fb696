/*
 * Formats printf-style messages and sends each through writeLine, which picks where a line goes. A
 * divert active on the calling thread takes the line alone; otherwise it goes to stderr unless
 * quiet, to the log file if one is set, and to every active capture. Diverts and captures link to
 * the one they replaced, so they must be destroyed in reverse order of creation.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace gw {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

std::unique_ptr<FILE, FileCloser> g_log_file;
bool g_quiet = false;
LogCapture* g_capture = nullptr;
thread_local LogDivert* t_divert = nullptr;

std::string format(const char* fmt, va_list args) {
  va_list copy;
  // Measuring uses up a va_list, so the first pass gets a copy and args stays good for the second.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n < 0) return fmt;
  std::string text(static_cast<size_t>(n), '\0');
  // The extra byte is for the terminator, which lands on the string's own: "id=42" has n = 5 and
  // passes 6.
  std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  return text;
}

}  // namespace

void writeLine(const std::string& line) {
  if (t_divert) {
    t_divert->lines_.push_back(line);
    return;
  }
  if (!g_quiet) std::fprintf(stderr, "%s\n", line.c_str());
  if (g_log_file) {
    std::fprintf(g_log_file.get(), "%s\n", line.c_str());
    std::fflush(g_log_file.get());
  }
  for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.push_back(line);
}

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = format(fmt, args);
  va_end(args);
  writeLine(text);
}

void logError(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = "ERROR: " + format(fmt, args);
  va_end(args);
  writeLine(text);
}

bool setLogFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  g_log_file.reset(f);
  return true;
}

void setLogQuiet(bool quiet) {
  g_quiet = quiet;
}

void writeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) writeLine(line);
}

LogDivert::LogDivert() : outer_(t_divert) {
  t_divert = this;
}
LogDivert::~LogDivert() {
  t_divert = outer_;
}

LogCapture::LogCapture() : outer_(g_capture) {
  g_capture = this;
}
LogCapture::~LogCapture() {
  g_capture = outer_;
}

bool LogCapture::contains(const std::string& text) const {
  return count(text) > 0;
}

int LogCapture::count(const std::string& text) const {
  int n = 0;
  // Adds one per matching line, however often the text occurs in it.
  for (const std::string& line : lines_) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace gw
