/*
 * Formats printf-style text in two passes, measuring and then writing, and wraps it in
 * autoreleased strings.
 */
#include "engine/base/ref_string.h"

#include <cstdarg>
#include <cstdio>

namespace gw {

std::string formatString(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up the list it reads, so it gets a copy and args stays fresh for the second
  // pass.
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed <= 0) return {};
  std::string out(static_cast<size_t>(needed), '\0');
  // The extra byte is the terminator, which lands on the string's own: "abc" needs 3 and passes 4.
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = formatString(format, args);
  va_end(args);
  return out;
}

String* String::create(const std::string& text) {
  return makeAutoreleased<String>(text);
}

String* String::createWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatString(format, args);
  va_end(args);
  return makeAutoreleased<String>(std::move(text));
}

}  // namespace gw
